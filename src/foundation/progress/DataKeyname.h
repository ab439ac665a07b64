#pragma once

namespace ph {

// The preference keys of the player's progress. Each constant's value is its
// own name; these strings are the stored format and never change.
class DataKeyname {
  public:
    static constexpr const char* keyCoin = "keyCoin";
    static constexpr const char* keyLevel = "keyLevel";
    static constexpr const char* keyIsFirstPlay = "keyIsFirstPlay";
    static constexpr const char* keyIsUserRateSubmitted = "keyIsUserRateSubmitted";
    static constexpr const char* keyIsShowNotiSkin = "keyIsShowNotiSkin";
    static constexpr const char* keyIsShowNotiRoom = "keyIsShowNotiRoom";
    static constexpr const char* keyIsCutSceneCompleted = "keyIsCutSceneCompleted";
    static constexpr const char* keyIsFirstGiftBoxReward = "keyIsFirstGiftBoxReward";
    static constexpr const char* keyIsFeatureUnlockedRoom = "keyIsFeatureUnlockedRoom";
    static constexpr const char* keyIsFeatureUnlockedSkin = "keyIsFeatureUnlockedSkin";
    static constexpr const char* keyCurrentCutSceneIndex = "keyCurrentCutSceneIndex";
    static constexpr const char* keyPumpkin = "keyPumpkin";
    static constexpr const char* keyUserSession = "keyUserSession";
    static constexpr const char* keyUserActiveDay = "keyUserActiveDay";
    static constexpr const char* keyTutorialStep = "keyTutorialStep";
    static constexpr const char* keyLastLevelEventLogged = "keyLastLevelEventLogged";
    static constexpr const char* keyAdShowedCount = "keyAdShowedCount";
    static constexpr const char* keyUserActiveWeek = "keyUserActiveWeek";
    static constexpr const char* keyDateActive = "keyDateActive";
    static constexpr const char* keySound = "keySound";
    static constexpr const char* keyVibrate = "keyVibrate";
    static constexpr const char* keyMusic = "keyMusic";
    // Prefixes: the room id follows keyDataRoom ("keyDataRoom3"); keyDataSelectedItem
    // ends the equipped-item key ("mother_1keyDataSelectedItem").
    static constexpr const char* keyDataRoom = "keyDataRoom";
    static constexpr const char* keyDataSelectedItem = "keyDataSelectedItem";
};

}  // namespace ph
