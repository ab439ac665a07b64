#pragma once

#include <string>

#include "foundation/progress/EnumCharacterSkinType.h"
#include "foundation/skins/SkinItemData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;
class SkeletonPlayback;

// Dresses a character of a level in its worn hat, shirt and shoes (the
// characters drawn in the interface use CharacterSkinApplyUI). The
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
    static void SetSkeletonSkin(SkeletonPlayback* ske, const std::string& skinName);

  protected:
    // Shows the hat slot exactly when a hat other than item 0 is worn, and
    // gives the object that shows its picture (none when hidden or absent).
    SceneObject* ShowHatSlot();

  private:
    SkinItemData FindItem(const char* listName, int itemId) const;
};

}  // namespace ph
