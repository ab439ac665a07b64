#pragma once

#include <string>

#include "foundation/progress/EnumCharacterSkinType.h"
#include "home/skins/SkinItemData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;
class SkeletonPlayer;

// Dresses a character of a level in its worn hat, shirt and shoes. The
// character's first child carries the legs skeleton (the shoes), its second
// the body skeleton (the shirt); the hat is the picture of `hatSlot`'s first
// child. Call UpdateSkin after changing what is worn.
class CharacterSkinApply : public Component {
  public:
    Handle<SceneObject> hatSlot;
    EnumCharacterSkinType characterSkinType = EnumCharacterSkinType::mother;
    int selectedHat = 0;
    int selectedShirt = 0;
    int selectedShoe = 0;

    void OnStart() override;
    virtual void UpdateSkin();
    virtual void UpdateSkinVisual();
    void SetSelectedData();
    SkinItemData GetSelectedHat() const;
    SkinItemData GetSelectedShirt() const;
    SkinItemData GetSelectedShoe() const;
    static void SetSkeletonSkin(SkeletonPlayer* ske, const std::string& skinName);

  private:
    SkinItemData FindItem(const char* listName, int itemId) const;
};

}  // namespace ph
