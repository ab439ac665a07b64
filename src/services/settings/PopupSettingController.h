#pragma once

#include "platform/assets/AssetRef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Image;

// The settings popup: three switches (sound effects, music, vibration), each
// shown by an icon and a switch background. It keeps no state: every opening
// draws the switches from the stored settings, and every tap flips the stored
// setting, which the store passes on to the sound manager or the vibration
// at once.
class PopupSettingController : public Component {
  public:
    Handle<Image> imgButtonSound;
    Handle<Image> imgButtonMusic;
    Handle<Image> imgButtonVib;
    Handle<Image> imgSoundBG;
    Handle<Image> imgMusicBG;
    Handle<Image> imgVibBG;
    AssetRef<Sprite> sprtSoundOn;
    AssetRef<Sprite> sprtMusicOn;
    AssetRef<Sprite> sprtVibOn;
    AssetRef<Sprite> sprtSoundOff;
    AssetRef<Sprite> sprtMusicOff;
    AssetRef<Sprite> sprtVibOff;
    AssetRef<Sprite> sprtButtonOn;
    AssetRef<Sprite> sprtButtonOff;

    void UpdateViewButtonSettings();
    void OnSoundTapped();
    void OnMusicTapped();
    void OnVibTapped();
    // A rate button's handler; it does nothing.
    void OnRateTapped() {}

    void OnEnable() override;

  private:
    void DrawSwitch(Image* icon, Image* background, bool on, const AssetRef<Sprite>& iconOn,
                    const AssetRef<Sprite>& iconOff) const;
};

}  // namespace ph
