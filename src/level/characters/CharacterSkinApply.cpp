/*
 * Chooses three item ids and puts the matching looks on a character's skeletons and hat picture.
 * UpdateSkin first fills the ids, from the player's saved choice or from the fixed story outfit,
 * and then has UpdateSkinVisual look each one up in its catalogue. A missing catalogue, item,
 * child or skeleton does not stop the rest of the outfit from being applied.
 */
#include "level/characters/CharacterSkinApply.h"

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "foundation/skins/SkinConfigData.h"
#include "level/state/LevelController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"

namespace ph {

PH_REGISTER_COMPONENT(CharacterSkinApply) {
    type.Field("hatSlot", &CharacterSkinApply::hatSlot);
    type.Field("characterSkinType", &CharacterSkinApply::characterSkinType);
    type.Field("selectedHat", &CharacterSkinApply::selectedHat);
    type.Field("selectedShirt", &CharacterSkinApply::selectedShirt);
    type.Field("selectedShoe", &CharacterSkinApply::selectedShoe);
    type.Operation("UpdateSkin", &CharacterSkinApply::UpdateSkin);
}

namespace {

// The story map started from the first cut scene dresses the mother in the
// outfit the story shows, whatever the player wears.
constexpr const char* kStoryMapInstance = "map_cutscene_1(Clone)";
constexpr int kStoryHat = 0;
constexpr int kStoryShirt = 5;
constexpr int kStoryShoe = 5;

// Null when there are too few children or the child has no skeleton; SetSkeletonSkin accepts null
// and does nothing.
SkeletonPlayer* SkeletonOfChild(const SceneObject* object, size_t index) {
    const auto& children = object->children();
    if (index >= children.size()) return nullptr;
    return children[index]->GetComponent<SkeletonPlayer>();
}

}  // namespace

void CharacterSkinApply::OnStart() {
    UpdateSkin();
}

void CharacterSkinApply::UpdateSkin() {
    // The ids must be set first, because the visual step reads nothing but these fields.
    SetSelectedData();
    UpdateSkinVisual();
}

void CharacterSkinApply::SetSelectedData() {
    const LevelController* level = LevelController::instance.get();
    // All three conditions must hold. The same map under another object name, or a character
    // outside the play scene, gets the saved outfit.
    if (SceneManager::Get().activeBuildIndex() == SceneType::play && level &&
        level->object()->name() == kStoryMapInstance) {
        selectedHat = kStoryHat;
        selectedShirt = kStoryShirt;
        selectedShoe = kStoryShoe;
        return;
    }
    // The second argument picks the slot: 0 is the hat, 1 the shirt and 2 the shoes.
    selectedHat = UserData::GetSelectedItem(characterSkinType, 0);
    selectedShirt = UserData::GetSelectedItem(characterSkinType, 1);
    selectedShoe = UserData::GetSelectedItem(characterSkinType, 2);
}

// Builds the catalogue path from the character type and list name, then scans for the id; the
// first match wins if an id occurs twice. Both failures log a warning and return a
// default-constructed item, so callers need no error check.
SkinItemData CharacterSkinApply::FindItem(const char* listName, int itemId) const {
    const std::string path = "skinconfig/" + EnumName(characterSkinType) + "/" +
                             std::string(listName) + "SkinConfigData";
    std::string error;
    auto catalogue = AssetDatabase::Get().Load<SkinConfigData>(path, &error);
    if (!catalogue) {
        Log::Warning("CharacterSkinApply: no catalogue " + path + ": " + error);
        return {};
    }
    for (const SkinItemData& item : catalogue->skinItemDatas) {
        if (item.itemId == itemId) return item;
    }
    Log::Warning("CharacterSkinApply: item " + std::to_string(itemId) + " is not in " + path +
                 "; the default look is worn");
    return {};
}

SkinItemData CharacterSkinApply::GetSelectedHat() const {
    return FindItem("Hat", selectedHat);
}

SkinItemData CharacterSkinApply::GetSelectedShirt() const {
    return FindItem("Shirt", selectedShirt);
}

SkinItemData CharacterSkinApply::GetSelectedShoe() const {
    return FindItem("Shoe", selectedShoe);
}

void CharacterSkinApply::UpdateSkinVisual() {
    SetSkeletonSkin(SkeletonOfChild(object(), 0), GetSelectedShoe().skinName);
    SetSkeletonSkin(SkeletonOfChild(object(), 1), GetSelectedShirt().skinName);
    // The slot is handled before the hat is looked up, so going without a hat (item 0) neither
    // loads the hat catalogue nor logs a warning about it.
    SceneObject* picture = ShowHatSlot();
    if (!picture) return;
    if (auto* renderer = picture->GetComponent<SpriteRenderer>()) {
        renderer->SetSprite(GetSelectedHat().sprite.shared());
    }
}

SceneObject* CharacterSkinApply::ShowHatSlot() {
    SceneObject* slot = hatSlot.get();
    if (!slot) return nullptr;
    slot->SetActive(selectedHat != 0);
    // A slot without children is still shown when a hat is worn, but there is no picture to hand
    // back.
    if (selectedHat == 0 || slot->children().empty()) return nullptr;
    return slot->children()[0].get();
}

void CharacterSkinApply::SetSkeletonSkin(SkeletonPlayback* ske, const std::string& skinName) {
    if (!ske) return;
    ske->SetSkin(skinName.empty() ? std::string("default") : skinName);
    // Slots can keep attachments of the previous skin, so they return to the setup pose before the
    // pose is refreshed.
    ske->SetSlotsToSetupPose();
    ske->RefreshPose();
}

}  // namespace ph
