#pragma once

#include "platform/assets/AssetRef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "story/EnumPopupType.h"

namespace ph {

class Image;

// The feature-unlock popup shown instead of the win popup at the levels that
// introduce the room or the skins: marks the feature unlocked and offers to
// go to it at once or to continue with the next level. The level UI sets
// popupType just before it activates the popup.
class PopupUnlockFeature : public Component {
  public:
    AssetRef<Sprite> iconPopupSkin;
    Handle<Image> imageIcon;  // its scene-set picture is the room feature's
    EnumPopupType popupType = EnumPopupType::room;

    void OnGoTapped();
    void OnNextTapped();

    void OnStart() override;
};

}  // namespace ph
