/*
 * Connects three on/off settings in UserData to their pictures. UpdateViewButtonSettings draws all
 * three when the popup is enabled, while a tap handler reads one setting, stores its opposite and
 * redraws that switch alone. Both paths end in DrawSwitch, so a switch looks the same however it
 * came to be drawn.
 */
#include "services/settings/PopupSettingController.h"

#include "foundation/progress/UserData.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace ph {

// The strings are separate from the C++ identifiers: renaming a member leaves its registered name
// as it was, and a new member is not registered until it gets a line here.
PH_REGISTER_COMPONENT(PopupSettingController) {
    type.Field("imgButtonSound", &PopupSettingController::imgButtonSound);
    type.Field("imgButtonMusic", &PopupSettingController::imgButtonMusic);
    type.Field("imgButtonVib", &PopupSettingController::imgButtonVib);
    type.Field("imgSoundBG", &PopupSettingController::imgSoundBG);
    type.Field("imgMusicBG", &PopupSettingController::imgMusicBG);
    type.Field("imgVibBG", &PopupSettingController::imgVibBG);
    type.Field("sprtSoundOn", &PopupSettingController::sprtSoundOn);
    type.Field("sprtMusicOn", &PopupSettingController::sprtMusicOn);
    type.Field("sprtVibOn", &PopupSettingController::sprtVibOn);
    type.Field("sprtSoundOff", &PopupSettingController::sprtSoundOff);
    type.Field("sprtMusicOff", &PopupSettingController::sprtMusicOff);
    type.Field("sprtVibOff", &PopupSettingController::sprtVibOff);
    type.Field("sprtButtonOn", &PopupSettingController::sprtButtonOn);
    type.Field("sprtButtonOff", &PopupSettingController::sprtButtonOff);
    type.Operation("UpdateViewButtonSettings", &PopupSettingController::UpdateViewButtonSettings);
    type.Operation("OnSoundTapped", &PopupSettingController::OnSoundTapped);
    type.Operation("OnMusicTapped", &PopupSettingController::OnMusicTapped);
    type.Operation("OnVibTapped", &PopupSettingController::OnVibTapped);
    type.Operation("OnRateTapped", &PopupSettingController::OnRateTapped);
}

// Runs on every enable, not just the first, so a setting changed while the popup was closed shows
// correctly when it opens again.
void PopupSettingController::OnEnable() {
    UpdateViewButtonSettings();
}

void PopupSettingController::UpdateViewButtonSettings() {
    DrawSwitch(imgButtonSound.get(), imgSoundBG.get(), UserData::soundOn(), sprtSoundOn,
               sprtSoundOff);
    DrawSwitch(imgButtonMusic.get(), imgMusicBG.get(), UserData::musicOn(), sprtMusicOn,
               sprtMusicOff);
    DrawSwitch(imgButtonVib.get(), imgVibBG.get(), UserData::vibrateOn(), sprtVibOn, sprtVibOff);
}

void PopupSettingController::OnSoundTapped() {
    // The new value comes from the store, not from the picture: stored true gives false, which is
    // then both saved and drawn.
    const bool on = !UserData::soundOn();
    UserData::soundOn(on);
    DrawSwitch(imgButtonSound.get(), imgSoundBG.get(), on, sprtSoundOn, sprtSoundOff);
}

void PopupSettingController::OnMusicTapped() {
    const bool on = !UserData::musicOn();
    UserData::musicOn(on);
    DrawSwitch(imgButtonMusic.get(), imgMusicBG.get(), on, sprtMusicOn, sprtMusicOff);
}

void PopupSettingController::OnVibTapped() {
    const bool on = !UserData::vibrateOn();
    UserData::vibrateOn(on);
    DrawSwitch(imgButtonVib.get(), imgVibBG.get(), on, sprtVibOn, sprtVibOff);
}

// Picks the icon from the pair passed in, and the background from the on/off pair that the three
// switches share. A missing image is skipped on its own, so a switch with just one of the two
// still updates.
void PopupSettingController::DrawSwitch(Image* icon, Image* background, bool on,
                                        const AssetRef<Sprite>& iconOn,
                                        const AssetRef<Sprite>& iconOff) const {
    if (icon) icon->SetSprite((on ? iconOn : iconOff).shared());
    if (background) background->SetSprite((on ? sprtButtonOn : sprtButtonOff).shared());
}

}  // namespace ph
