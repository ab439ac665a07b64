/*
 * Puts the worn shoes, shirt and hat on an interface character, using SkeletonImage and Image
 * components.
 */
#include "home/skins/CharacterSkinApplyUI.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonImage.h"
#include "platform/ui/Image.h"

namespace ph {

PH_REGISTER_COMPONENT(CharacterSkinApplyUI) {
    type.Inherits<CharacterSkinApply>();
}

namespace {

// Gives null when the child is absent or has no SkeletonImage.
SkeletonImage* SkeletonOfChild(const SceneObject* object, int index) {
    SceneObject* child = object->GetChild(index);
    return child ? child->GetComponent<SkeletonImage>() : nullptr;
}

}  // namespace

void CharacterSkinApplyUI::UpdateSkinVisual() {
    SetSkeletonSkin(SkeletonOfChild(object(), 0), GetSelectedShoe().skinName);
    SetSkeletonSkin(SkeletonOfChild(object(), 1), GetSelectedShirt().skinName);
    // The hat comes last, so a missing picture skips only the hat.
    SceneObject* picture = ShowHatSlot();
    if (!picture) return;
    if (auto* image = picture->GetComponent<Image>())
        image->SetSprite(GetSelectedHat().sprite.shared());
}

}  // namespace ph
