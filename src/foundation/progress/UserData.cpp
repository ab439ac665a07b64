/*
 * Reads and writes progress and settings as typed properties over the current PreferenceStore.
 * Number and flag properties pair a DataKeyname key with the small helpers below, while strings
 * and composed keys go to the store directly. A default lives in the getter alone and is not
 * written back here, so changing it alters what players without a stored value see. Setters pass
 * values on unchecked. The three settings setters also notify SettingsListeners before storing.
 */
#include "foundation/progress/UserData.h"

#include "foundation/progress/DataKeyname.h"
#include "foundation/progress/SettingsListeners.h"
#include "platform/store/PreferenceStore.h"

namespace ph {
namespace {

// Fetched anew on each call, so a change of the current store takes effect with the next read or
// write.
PreferenceStore& Store() {
    return PreferenceStore::Current();
}

int GetInt(const char* key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void SetInt(const char* key, int value) {
    Store().SetInt(key, value);
}

// The default takes the same int form as stored values: true becomes 1, so a missing key then
// compares equal to 1. A stored 2 reads as false even when the default is true.
bool GetBool(const char* key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(const char* key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

}  // namespace

// The 300 shows only until the first write; a stored 0 is a real balance and does not bring it
// back.
int UserData::coin() {
    return GetInt(DataKeyname::keyCoin, 300);
}
// No lower bound is applied: a caller that passes a negative number gets it stored and read back.
void UserData::coin(int value) {
    SetInt(DataKeyname::keyCoin, value);
}

int UserData::level() {
    return GetInt(DataKeyname::keyLevel, 1);
}
void UserData::level(int value) {
    SetInt(DataKeyname::keyLevel, value);
}

bool UserData::isFirstPlay() {
    return GetBool(DataKeyname::keyIsFirstPlay, true);
}
void UserData::isFirstPlay(bool value) {
    SetBool(DataKeyname::keyIsFirstPlay, value);
}

bool UserData::isUserRateSubmitted() {
    return GetBool(DataKeyname::keyIsUserRateSubmitted, false);
}
void UserData::isUserRateSubmitted(bool value) {
    SetBool(DataKeyname::keyIsUserRateSubmitted, value);
}

bool UserData::isShowNotiSkin() {
    return GetBool(DataKeyname::keyIsShowNotiSkin, false);
}
void UserData::isShowNotiSkin(bool value) {
    SetBool(DataKeyname::keyIsShowNotiSkin, value);
}

bool UserData::isShowNotiRoom() {
    return GetBool(DataKeyname::keyIsShowNotiRoom, false);
}
void UserData::isShowNotiRoom(bool value) {
    SetBool(DataKeyname::keyIsShowNotiRoom, value);
}

bool UserData::isCutSceneCompleted() {
    return GetBool(DataKeyname::keyIsCutSceneCompleted, false);
}
void UserData::isCutSceneCompleted(bool value) {
    SetBool(DataKeyname::keyIsCutSceneCompleted, value);
}

// Reads true on a fresh store, so a caller must store false to end that state.
bool UserData::isFirstGiftBoxReward() {
    return GetBool(DataKeyname::keyIsFirstGiftBoxReward, true);
}
void UserData::isFirstGiftBoxReward(bool value) {
    SetBool(DataKeyname::keyIsFirstGiftBoxReward, value);
}

// The key orders its words differently from the property: the stored string is
// keyIsFeatureUnlockedRoom.
bool UserData::isUnlockedRoomFeature() {
    return GetBool(DataKeyname::keyIsFeatureUnlockedRoom, false);
}
void UserData::isUnlockedRoomFeature(bool value) {
    SetBool(DataKeyname::keyIsFeatureUnlockedRoom, value);
}

bool UserData::isUnlockedSkinFeature() {
    return GetBool(DataKeyname::keyIsFeatureUnlockedSkin, false);
}
void UserData::isUnlockedSkinFeature(bool value) {
    SetBool(DataKeyname::keyIsFeatureUnlockedSkin, value);
}

int UserData::currentCutSceneIndex() {
    return GetInt(DataKeyname::keyCurrentCutSceneIndex, 0);
}
void UserData::currentCutSceneIndex(int value) {
    SetInt(DataKeyname::keyCurrentCutSceneIndex, value);
}

// The property and its key are spelled differently. Saved data depends on keyPumpkin alone, not on
// the function's name.
int UserData::pumbkin() {
    return GetInt(DataKeyname::keyPumpkin, 0);
}
void UserData::pumbkin(int value) {
    SetInt(DataKeyname::keyPumpkin, value);
}

int UserData::userSession() {
    return GetInt(DataKeyname::keyUserSession, 0);
}
void UserData::userSession(int value) {
    SetInt(DataKeyname::keyUserSession, value);
}

int UserData::userActiveDay() {
    return GetInt(DataKeyname::keyUserActiveDay, 0);
}
void UserData::userActiveDay(int value) {
    SetInt(DataKeyname::keyUserActiveDay, value);
}

int UserData::userActiveWeek() {
    return GetInt(DataKeyname::keyUserActiveWeek, 0);
}
void UserData::userActiveWeek(int value) {
    SetInt(DataKeyname::keyUserActiveWeek, value);
}

int UserData::tutorialStep() {
    return GetInt(DataKeyname::keyTutorialStep, 0);
}
void UserData::tutorialStep(int value) {
    SetInt(DataKeyname::keyTutorialStep, value);
}

// Starts at 0, below the default level of 1, so on a fresh store the two values differ.
int UserData::lastLevelEventLogged() {
    return GetInt(DataKeyname::keyLastLevelEventLogged, 0);
}
void UserData::lastLevelEventLogged(int value) {
    SetInt(DataKeyname::keyLastLevelEventLogged, value);
}

int UserData::adShowedCount() {
    return GetInt(DataKeyname::keyAdShowedCount, 0);
}
void UserData::adShowedCount(int value) {
    SetInt(DataKeyname::keyAdShowedCount, value);
}

std::string UserData::dateActive() {
    return Store().GetString(DataKeyname::keyDateActive);
}
void UserData::dateActive(std::string_view value) {
    Store().SetString(DataKeyname::keyDateActive, value);
}

bool UserData::soundOn() {
    return GetBool(DataKeyname::keySound, true);
}
void UserData::soundOn(bool value) {
    // Runs before the write, so a callback that calls soundOn() still reads the old value and must
    // rely on its argument. The music and vibration setters keep the same order.
    SettingsListeners::NotifySound(value);
    SetBool(DataKeyname::keySound, value);
}

bool UserData::musicOn() {
    return GetBool(DataKeyname::keyMusic, true);
}
void UserData::musicOn(bool value) {
    SettingsListeners::NotifyMusic(value);
    SetBool(DataKeyname::keyMusic, value);
}

bool UserData::vibrateOn() {
    return GetBool(DataKeyname::keyVibrate, true);
}
void UserData::vibrateOn(bool value) {
    SettingsListeners::NotifyVibrate(value);
    SetBool(DataKeyname::keyVibrate, value);
}

// The number follows without padding or separator: 12 gives keyDataRoom12. Loading and saving both
// build the key here, so they stay in step.
std::string UserData::RoomDataKey(int roomId) {
    return DataKeyname::keyDataRoom + std::to_string(roomId);
}

std::string UserData::GetRoomData(int roomId) {
    return Store().GetString(RoomDataKey(roomId));
}

// Replaces the room's whole record; nothing is merged with the earlier text.
void UserData::SaveRoomData(int roomId, std::string_view roomData) {
    Store().SetString(RoomDataKey(roomId), roomData);
}

// For daugther and typeId 2 the key is daugther_2keyDataSelectedItem. The name part comes from
// EnumName, so a new spelling there would move the key away from saved items.
std::string UserData::SelectedItemKey(EnumCharacterSkinType enumCharacterSkinType, int typeId) {
    return EnumName(enumCharacterSkinType) + "_" + std::to_string(typeId) +
           DataKeyname::keyDataSelectedItem;
}

// A stored 0 and a missing key look the same to the caller.
int UserData::GetSelectedItem(EnumCharacterSkinType enumCharacterSkinType, int typeId) {
    return Store().GetInt(SelectedItemKey(enumCharacterSkinType, typeId), 0);
}

void UserData::SetSelectedItem(EnumCharacterSkinType enumCharacterSkinType, int typeId,
                               int itemId) {
    Store().SetInt(SelectedItemKey(enumCharacterSkinType, typeId), itemId);
}

}  // namespace ph
