/*
 * Checks the saved-progress accessors of UserData against the preference store beneath them:
 * defaults, key names, stored forms, change listeners and recovery from a damaged file. The
 * accessors are static and take no store, so each fixture test first opens a current store in a
 * fresh temporary directory and closes it afterwards. Tables pair a key with its getter and
 * setter, and one loop then covers a whole group of properties. Tests look at the raw key as well
 * as the accessor, so a getter and setter that agree on a wrong key are still caught. The closing
 * tests pin the key constants and enum names, because saved data is found again by that spelling.
 */
#include "foundation/progress/UserData.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/progress/DataKeyname.h"
#include "foundation/progress/EnumSkinItemType.h"
#include "foundation/progress/SettingsListeners.h"
#include "platform/log/LogCapture.h"
#include "platform/store/PreferenceStore.h"

namespace ph {
namespace {
namespace fs = std::filesystem;

// Gives each test an empty store on disk. The directory path is kept in a member because some
// tests close the store and open it again from the same place.
class UserDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and becomes the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "pinhaven-progress-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_EQ(PreferenceStore::OpenCurrent(dir_).status, StoreOpenStatus::Opened);
    }
    void TearDown() override {
        // Listeners set by a test capture its local variables by reference. Those are gone by now,
        // so a listener left in place would write to dead memory when a later test flips a switch.
        SettingsListeners::ClearAll();
        // The store is closed before its directory is deleted, so it is not left open on files
        // that have been removed.
        PreferenceStore::CloseCurrent();
        fs::remove_all(dir_);
    }
    // Looks up the current store at each call, so a test that closes and reopens it does not go on
    // using a reference to the old one.
    static PreferenceStore& Store() { return PreferenceStore::Current(); }

    fs::path dir_;
};

// One yes/no property. The getter and setter in UserData share a name, and the two pointer types
// here select the overload: no argument reads, a bool writes.
struct BoolProperty {
    const char* key;
    bool defaultValue;
    bool (*get)();
    void (*set)(bool);
};

// Each accessor is named twice in a row on purpose, first as the getter and then as the setter.
// The second column is what a store without the key must yield, so a new property with a true
// default needs true here.
const BoolProperty kBools[] = {
    {"keyIsFirstPlay", true, UserData::isFirstPlay, UserData::isFirstPlay},
    {"keyIsUserRateSubmitted", false, UserData::isUserRateSubmitted, UserData::isUserRateSubmitted},
    {"keyIsShowNotiSkin", false, UserData::isShowNotiSkin, UserData::isShowNotiSkin},
    {"keyIsShowNotiRoom", false, UserData::isShowNotiRoom, UserData::isShowNotiRoom},
    {"keyIsCutSceneCompleted", false, UserData::isCutSceneCompleted, UserData::isCutSceneCompleted},
    {"keyIsFirstGiftBoxReward", true, UserData::isFirstGiftBoxReward,
     UserData::isFirstGiftBoxReward},
    {"keyIsFeatureUnlockedRoom", false, UserData::isUnlockedRoomFeature,
     UserData::isUnlockedRoomFeature},
    {"keyIsFeatureUnlockedSkin", false, UserData::isUnlockedSkinFeature,
     UserData::isUnlockedSkinFeature},
    {"keySound", true, UserData::soundOn, UserData::soundOn},
    {"keyMusic", true, UserData::musicOn, UserData::musicOn},
    {"keyVibrate", true, UserData::vibrateOn, UserData::vibrateOn},
};

// The integer counterpart of BoolProperty, with the overloads told apart in the same way.
struct IntProperty {
    const char* key;
    int defaultValue;
    int (*get)();
    void (*set)(int);
};

// Only coin (300) and level (1) start above zero. The key keyPumpkin belongs to the accessor
// spelled pumbkin; the key's spelling is the one that matters for saved data.
const IntProperty kInts[] = {
    {"keyCoin", 300, UserData::coin, UserData::coin},
    {"keyLevel", 1, UserData::level, UserData::level},
    {"keyCurrentCutSceneIndex", 0, UserData::currentCutSceneIndex, UserData::currentCutSceneIndex},
    {"keyPumpkin", 0, UserData::pumbkin, UserData::pumbkin},
    {"keyUserSession", 0, UserData::userSession, UserData::userSession},
    {"keyUserActiveDay", 0, UserData::userActiveDay, UserData::userActiveDay},
    {"keyUserActiveWeek", 0, UserData::userActiveWeek, UserData::userActiveWeek},
    {"keyTutorialStep", 0, UserData::tutorialStep, UserData::tutorialStep},
    {"keyLastLevelEventLogged", 0, UserData::lastLevelEventLogged, UserData::lastLevelEventLogged},
    {"keyAdShowedCount", 0, UserData::adShowedCount, UserData::adShowedCount},
};

// Nothing is set beforehand, so each value must come from the accessor's own default.
TEST_F(UserDataTest, FreshInstallReadsEveryDefault) {
    for (const BoolProperty& p : kBools) EXPECT_EQ(p.get(), p.defaultValue) << p.key;
    for (const IntProperty& p : kInts) EXPECT_EQ(p.get(), p.defaultValue) << p.key;
    EXPECT_EQ(UserData::dateActive(), "");
    // A getter that stored its default on first read would pass the checks above but leave an
    // entry here.
    EXPECT_TRUE(Store().Entries().empty()) << "reading must not write";
}

// Writes through the accessor and reads the raw key, then the other way round, so both directions
// of the conversion are checked separately.
TEST_F(UserDataTest, BooleansAreStoredAsOneOrZeroAndOnlyOneReadsTrue) {
    for (const BoolProperty& p : kBools) {
        p.set(true);
        // The fallback of -1 tells a missing key apart from a stored 0, which matters for the
        // false case below.
        EXPECT_EQ(Store().GetInt(p.key, -1), 1) << p.key;
        p.set(false);
        EXPECT_EQ(Store().GetInt(p.key, -1), 0) << p.key;
        EXPECT_FALSE(p.get()) << p.key;
        Store().SetInt(p.key, 1);
        EXPECT_TRUE(p.get()) << p.key;
        // The getter must compare with 1 rather than test for nonzero, so 2 counts as false.
        Store().SetInt(p.key, 2);
        EXPECT_FALSE(p.get()) << p.key << " holding 2";
    }
}

TEST_F(UserDataTest, IntegersAndTheDateUseTheirKeys) {
    // The number is raised before each use, so the ten properties get 1001 (keyCoin) to 1010
    // (keyAdShowedCount). With distinct values, a setter that wrote to a neighbour's key would
    // leave its own key without the expected number.
    int value = 1000;
    for (const IntProperty& p : kInts) {
        p.set(++value);
        EXPECT_EQ(Store().GetInt(p.key), value) << p.key;
        EXPECT_EQ(p.get(), value) << p.key;
    }
    UserData::coin(-40);  // no range checks: callers compare before spending
    EXPECT_EQ(UserData::coin(), -40);

    // The date is kept as plain text and comes back unchanged; no parsing is expected.
    UserData::dateActive("20261215");
    EXPECT_EQ(Store().GetString("keyDateActive"), "20261215");
    EXPECT_EQ(UserData::dateActive(), "20261215");
}

// Covers one value of each stored kind: an integer, a flag and a room's text.
TEST_F(UserDataTest, ProgressSurvivesARestart) {
    UserData::coin(1234);
    UserData::isCutSceneCompleted(true);
    UserData::SaveRoomData(0, "{\"roomId\":0}");
    // Closing and reopening on the same directory makes the values come from disk. No save call
    // comes first, so whatever was set must have been written by the time the store has closed.
    PreferenceStore::CloseCurrent();
    ASSERT_EQ(PreferenceStore::OpenCurrent(dir_).status, StoreOpenStatus::Opened);
    EXPECT_EQ(UserData::coin(), 1234);
    EXPECT_TRUE(UserData::isCutSceneCompleted());
    EXPECT_EQ(UserData::GetRoomData(0), "{\"roomId\":0}");
}

// The key is the character's enum name, an underscore, the slot number and then
// keyDataSelectedItem, so mother with slot 1 gives mother_1keyDataSelectedItem. Changing any of
// these parts would orphan the selections players have already saved.
TEST_F(UserDataTest, SelectedItemKeysNameTheCharacterAndTheSlotNumber) {
    EXPECT_EQ(UserData::SelectedItemKey(EnumCharacterSkinType::mother, 1),
              "mother_1keyDataSelectedItem");
    // Slots are passed as plain integers; pin has the value 3, hence none_3.
    EXPECT_EQ(UserData::SelectedItemKey(EnumCharacterSkinType::none,
                                        static_cast<int>(EnumSkinItemType::pin)),
              "none_3keyDataSelectedItem");
    EXPECT_EQ(UserData::SelectedItemKey(EnumCharacterSkinType::daugther, 0),
              "daugther_0keyDataSelectedItem");

    UserData::SetSelectedItem(EnumCharacterSkinType::mother, 1, 7);
    EXPECT_EQ(Store().GetInt("mother_1keyDataSelectedItem"), 7);
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::mother, 1), 7);
    // A slot that was never set reads 0. The two checks differ from the saved entry by character
    // only and by slot only, so a key that dropped either part would return 7 here.
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::daugther, 1), 0);
    EXPECT_EQ(UserData::GetSelectedItem(EnumCharacterSkinType::mother, 0), 0);

    UserData::SetSelectedItem(EnumCharacterSkinType::none, 3, 2);
    EXPECT_EQ(Store().GetInt("none_3keyDataSelectedItem"), 2);
}

// The room number is appended to keyDataRoom, and the text is stored as given: "thirty" is not
// JSON and is accepted all the same.
TEST_F(UserDataTest, RoomRecordsRoundTripUnderTheirOwnKeys) {
    EXPECT_EQ(UserData::GetRoomData(3), "");
    const std::string room3 =
        R"({"roomId":3,"elementLevels":[1,0,0],"elementTargetUnlockCount":[4,2,0]})";
    UserData::SaveRoomData(3, room3);
    EXPECT_EQ(UserData::GetRoomData(3), room3);
    EXPECT_EQ(Store().GetString("keyDataRoom3"), room3);
    // keyDataRoom3 is a prefix of keyDataRoom30, so rooms 3 and 30 would be mixed up by any lookup
    // that did not match the whole key.
    EXPECT_EQ(UserData::GetRoomData(30), "");

    UserData::SaveRoomData(30, "thirty");
    EXPECT_EQ(Store().GetString("keyDataRoom30"), "thirty");
    EXPECT_EQ(UserData::GetRoomData(3), room3);
    // Saving again replaces the whole record and leaves the other room alone.
    UserData::SaveRoomData(3, "replaced");
    EXPECT_EQ(UserData::GetRoomData(3), "replaced");
    EXPECT_EQ(UserData::GetRoomData(30), "thirty");

    EXPECT_EQ(UserData::RoomDataKey(0), "keyDataRoom0");
}

// Ties a stored switch to the function that registers its listener. There is one callback per
// switch, unlike the plain properties above.
struct SettingSwitch {
    const char* key;
    void (*listen)(SettingsListeners::Callback);
    void (*set)(bool);
};

const SettingSwitch kSwitches[] = {
    {"keySound", SettingsListeners::SetSound, UserData::soundOn},
    {"keyMusic", SettingsListeners::SetMusic, UserData::musicOn},
    {"keyVibrate", SettingsListeners::SetVibrate, UserData::vibrateOn},
};

// A listener that reads the store during its call still sees the old value, because the setter
// notifies before it writes. Code that reacts to a switch must therefore use the bool it is
// handed.
TEST_F(UserDataTest, SettingSwitchesTellTheirListenerFirstThenStore) {
    for (const SettingSwitch& s : kSwitches) {
        // Nobody listening: the value is still stored.
        s.set(false);
        EXPECT_EQ(Store().GetInt(s.key, -1), 0) << s.key;

        std::vector<std::string> calls;
        // The key is copied into the callback while the result list is captured by reference. The
        // stored value is read at the moment of the call, which is what reveals the order.
        s.listen([&calls, key = s.key](bool on) {
            calls.push_back(std::string(on ? "on" : "off") + " seen with stored " +
                            std::to_string(Store().GetInt(key, -1)));
        });
        s.set(true);
        s.set(false);
        // The switch was stored as 0 above, so turning it on is seen with 0. That call then stores
        // 1, which is what turning it off sees.
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"on seen with stored 0", "off seen with stored 1"}))
            << s.key;
        EXPECT_EQ(Store().GetInt(s.key, -1), 0) << s.key;
    }
    // Each switch reaches only its own listener.
    int soundCalls = 0;
    // The callbacks from the loop still point at lists that ended with their iteration, so they
    // must go before music and vibrate are switched again.
    SettingsListeners::ClearAll();
    SettingsListeners::SetSound([&soundCalls](bool) { ++soundCalls; });
    UserData::musicOn(true);
    UserData::vibrateOn(true);
    EXPECT_EQ(soundCalls, 0);
}

// An unreadable file must not stop the game: the open reports that the file was set aside, logs
// one warning and leaves an empty store.
TEST_F(UserDataTest, ADamagedStoreStartsTheGameWithDefaultsAndAWarning) {
    UserData::coin(5000);
    PreferenceStore::CloseCurrent();
    // The store is closed first so that it cannot write over the damage. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before the store is
    // reopened.
    std::ofstream(dir_ / PreferenceStore::kFileName, std::ios::binary | std::ios::trunc)
        << std::string(4096, '\x7f');

    // Created before the reopening so that the warning logged during it is counted.
    LogCapture log;
    StoreOpenResult result = PreferenceStore::OpenCurrent(dir_);
    EXPECT_EQ(result.status, StoreOpenStatus::OpenedAfterSettingAside);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The default of 300 rather than 5000 shows that nothing from the damaged file was carried
    // over.
    EXPECT_EQ(UserData::coin(), 300);
    EXPECT_EQ(UserData::level(), 1);
    EXPECT_TRUE(UserData::soundOn());
}

// The preprocessor turns the constant's name into text, so name and value are compared without
// typing the key twice.
#define PH_EXPECT_OWN_NAME(constant) EXPECT_STREQ(DataKeyname::constant, #constant)

// Renaming a constant together with its value would still pass here, yet it would cut the game off
// from values saved under the old key.
TEST(DataKeynameTest, EveryConstantIsItsOwnName) {
    PH_EXPECT_OWN_NAME(keyCoin);
    PH_EXPECT_OWN_NAME(keyLevel);
    PH_EXPECT_OWN_NAME(keyIsFirstPlay);
    PH_EXPECT_OWN_NAME(keyIsUserRateSubmitted);
    PH_EXPECT_OWN_NAME(keyIsShowNotiSkin);
    PH_EXPECT_OWN_NAME(keyIsShowNotiRoom);
    PH_EXPECT_OWN_NAME(keyIsCutSceneCompleted);
    PH_EXPECT_OWN_NAME(keyIsFirstGiftBoxReward);
    PH_EXPECT_OWN_NAME(keyIsFeatureUnlockedRoom);
    PH_EXPECT_OWN_NAME(keyIsFeatureUnlockedSkin);
    PH_EXPECT_OWN_NAME(keyCurrentCutSceneIndex);
    PH_EXPECT_OWN_NAME(keyPumpkin);
    PH_EXPECT_OWN_NAME(keyUserSession);
    PH_EXPECT_OWN_NAME(keyUserActiveDay);
    PH_EXPECT_OWN_NAME(keyTutorialStep);
    PH_EXPECT_OWN_NAME(keyLastLevelEventLogged);
    PH_EXPECT_OWN_NAME(keyAdShowedCount);
    PH_EXPECT_OWN_NAME(keyUserActiveWeek);
    PH_EXPECT_OWN_NAME(keyDateActive);
    PH_EXPECT_OWN_NAME(keySound);
    PH_EXPECT_OWN_NAME(keyVibrate);
    PH_EXPECT_OWN_NAME(keyMusic);
    PH_EXPECT_OWN_NAME(keyDataRoom);
    PH_EXPECT_OWN_NAME(keyDataSelectedItem);
}

#undef PH_EXPECT_OWN_NAME

// The spelling daugther is part of keys already in use, so correcting it would lose saved skins.
// The numeric values matter too, since slot numbers go into keys as digits.
TEST(SkinEnumTest, NamesAreSpelledAsStoredKeysNeedThem) {
    EXPECT_EQ(EnumName(EnumCharacterSkinType::none), "none");
    EXPECT_EQ(EnumName(EnumCharacterSkinType::mother), "mother");
    EXPECT_EQ(EnumName(EnumCharacterSkinType::daugther), "daugther");
    EXPECT_EQ(static_cast<int>(EnumCharacterSkinType::daugther), 2);
    EXPECT_EQ(EnumName(EnumSkinItemType::hat), "hat");
    EXPECT_EQ(EnumName(EnumSkinItemType::shirt), "shirt");
    EXPECT_EQ(EnumName(EnumSkinItemType::shoe), "shoe");
    EXPECT_EQ(EnumName(EnumSkinItemType::pin), "pin");
    EXPECT_EQ(static_cast<int>(EnumSkinItemType::pin), 3);
    // A value outside the enum gives its number as text instead of an empty name.
    EXPECT_EQ(EnumName(static_cast<EnumCharacterSkinType>(9)), "9");
}

}  // namespace
}  // namespace ph
