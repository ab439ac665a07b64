#pragma once

#include <string>
#include <string_view>

#include "foundation/progress/EnumCharacterSkinType.h"

namespace ph {

// The player's progress and settings. Every property is a pair of static
// functions with the property's name: `UserData::coin()` reads the key,
// `UserData::coin(350)` writes it. Nothing is cached: each get reads the
// current preference store and each set is on disk when it returns.
//
// Booleans are stored as the int 1 or 0; any stored value other than 1 reads
// as false. A missing key reads as the default given beside each property.
class UserData {
  public:
    UserData() = delete;

    static int coin();  // 300
    static void coin(int value);
    static int level();  // 1: the level to play next
    static void level(int value);
    // Reserved: nothing reads or writes it, and its key must not be reused.
    static bool isFirstPlay();  // true
    static void isFirstPlay(bool value);
    static bool isUserRateSubmitted();  // false
    static void isUserRateSubmitted(bool value);
    static bool isShowNotiSkin();  // false
    static void isShowNotiSkin(bool value);
    static bool isShowNotiRoom();  // false
    static void isShowNotiRoom(bool value);
    static bool isCutSceneCompleted();  // false
    static void isCutSceneCompleted(bool value);
    static bool isFirstGiftBoxReward();  // true
    static void isFirstGiftBoxReward(bool value);
    static bool isUnlockedRoomFeature();  // false
    static void isUnlockedRoomFeature(bool value);
    static bool isUnlockedSkinFeature();  // false
    static void isUnlockedSkinFeature(bool value);
    static int currentCutSceneIndex();  // 0
    static void currentCutSceneIndex(int value);
    static int pumbkin();  // 0: the seasonal pumpkin balance
    static void pumbkin(int value);
    static int userSession();  // 0
    static void userSession(int value);
    static int userActiveDay();  // 0
    static void userActiveDay(int value);
    static int userActiveWeek();  // 0
    static void userActiveWeek(int value);
    static std::string dateActive();  // empty; a day string of Utilities::GetTodayString
    static void dateActive(std::string_view value);
    static int tutorialStep();  // 0
    static void tutorialStep(int value);
    static int lastLevelEventLogged();  // 0
    static void lastLevelEventLogged(int value);
    static int adShowedCount();  // 0
    static void adShowedCount(int value);

    // The settings switches (all true by default). Their setters first pass
    // the new value to the registered SettingsListeners, then store it.
    static bool soundOn();
    static void soundOn(bool value);
    static bool musicOn();
    static void musicOn(bool value);
    static bool vibrateOn();
    static void vibrateOn(bool value);

    // The room's decoration record as text, under "keyDataRoom<roomId>";
    // empty when none was saved.
    static std::string GetRoomData(int roomId);
    static void SaveRoomData(int roomId, std::string_view roomData);

    // The equipped item of a character's slot, under
    // "<character>_<typeId>keyDataSelectedItem" (typeId is an EnumSkinItemType
    // as its number); 0, the slot's default item, when none was stored. The
    // setter does not check ownership.
    static int GetSelectedItem(EnumCharacterSkinType enumCharacterSkinType, int typeId);
    static void SetSelectedItem(EnumCharacterSkinType enumCharacterSkinType, int typeId,
                                int itemId);

    static std::string RoomDataKey(int roomId);
    static std::string SelectedItemKey(EnumCharacterSkinType enumCharacterSkinType, int typeId);
};

}  // namespace ph
