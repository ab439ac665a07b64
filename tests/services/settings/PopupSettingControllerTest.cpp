// The settings popup of the shipped home screen: each switch shows the
// stored setting, and a tap flips it in the store and in the sound manager
// or the vibration at once.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/sound/Vibration.h"
#include "home/HomeVisit.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "services/settings/PopupSettingController.h"

namespace ph {
namespace {

using test::HomeVisit;

// One row for each switch: the object names of its button and icon, its store key, and two
// readers. stored asks the saved setting and applied asks the part that makes the sound or the
// vibration, so a tap that reaches just one of them is noticed.
struct Switch {
    const char* button;
    const char* icon;
    const char* key;
    // A function pointer without parameters picks the getter if the name also has a setter that
    // takes the new value.
    bool (*stored)();
    std::function<bool()> applied;  // what the player of sound, music or haptics uses
};

// Effects count as on while their audio source is enabled. Without a sound manager the answer is
// false, so a missing one fails the checks for "on" and does not crash the test.
bool EffectsEnabled() {
    SoundManager* sound = SoundManager::instance;
    return sound && sound->audioSource->enabled();
}
// Reads the separate source for music, so a switch wired to the wrong one of the two sources shows
// up in the tests.
bool MusicEnabled() {
    SoundManager* sound = SoundManager::instance;
    return sound && sound->audioSourceMusic->enabled();
}

// The order counts: a test below picks the sound row as index 0 and the vibration row as index 2.
const Switch kSwitches[] = {
    {"SwitchSound", "IconSound", "keySound", &UserData::soundOn, EffectsEnabled},
    {"SwitchMusic", "IconMusic", "keyMusic", &UserData::musicOn, MusicEnabled},
    {"SwitchVib", "IconVib", "keyVibrate", &UserData::vibrateOn,
     [] { return Vibration::vibrateOn; }},
};

class PopupSettingTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest leave out the test body, so no test runs on a home
    // screen that did not open.
    void SetUp() override { ASSERT_TRUE(visit.Open()); }
    // An ASSERT in a helper ends just the helper and marks the test as failed; the calling test
    // goes on with its next line.
    void OpenSettings() {
        ASSERT_TRUE(visit.Tap("ButtonSetting"));
        // Gives the popup time to open before it is looked for.
        visit.harness.Advance(0.5f);
        ASSERT_TRUE(visit.Active("PopupSetting"));
    }
    void CloseSettings() {
        ASSERT_TRUE(visit.Tap("ButtonCloseSetting"));
        visit.harness.Advance(0.5f);
        ASSERT_FALSE(visit.Active("PopupSetting"));
    }
    PopupSettingController* settings() {
        return visit.harness.Get<PopupSettingController>("PopupSetting");
    }
    // Whether a switch's icon and background show "on".
    bool ShowsOn(const Switch& s) {
        const Image* icon = visit.harness.Get<Image>(s.icon);
        const Image* background = visit.harness.Get<Image>(s.button);
        const bool iconOn = icon->spriteOrNull() == OnIcon(s);
        const bool backgroundOn = background->spriteOrNull() == settings()->sprtButtonOn.get();
        EXPECT_EQ(iconOn, backgroundOn) << s.button << ": icon and background disagree";
        return iconOn;
    }
    const Sprite* OnIcon(const Switch& s) {
        // Made a std::string so that == compares the text; two const char pointers would be
        // compared by address.
        const std::string name = s.button;
        if (name == "SwitchSound") return settings()->sprtSoundOn.get();
        if (name == "SwitchMusic") return settings()->sprtMusicOn.get();
        // Names other than the first two end here, so a new row in kSwitches needs a branch of its
        // own above.
        return settings()->sprtVibOn.get();
    }

    HomeVisit visit;
};

TEST_F(PopupSettingTest, AFreshInstallShowsEverySwitchOn) {
    OpenSettings();
    for (const Switch& s : kSwitches) {
        EXPECT_TRUE(ShowsOn(s)) << s.button;
        EXPECT_TRUE(s.applied()) << s.button;
    }
}

TEST_F(PopupSettingTest, EachSwitchTappedTwiceGoesOffAndBackOnWithImmediateEffect) {
    OpenSettings();
    // Each pass taps its switch twice and so ends where it began, which leaves the next row to
    // start with its own switch still on.
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.button);
        ASSERT_TRUE(visit.Tap(s.button));
        EXPECT_FALSE(s.stored());
        // The fallback of -1 tells a key that was not written from a stored 0.
        EXPECT_EQ(PreferenceStore::Current().GetInt(s.key, -1), 0);
        EXPECT_FALSE(s.applied());
        EXPECT_FALSE(ShowsOn(s));
        ASSERT_TRUE(visit.Tap(s.button));
        EXPECT_TRUE(s.stored());
        EXPECT_EQ(PreferenceStore::Current().GetInt(s.key, -1), 1);
        EXPECT_TRUE(s.applied());
        EXPECT_TRUE(ShowsOn(s));
    }
}

TEST_F(PopupSettingTest, ASwitchTurnedOffStillShowsOffWhenThePopupOpensAgain) {
    OpenSettings();
    ASSERT_TRUE(visit.Tap("SwitchVib"));
    CloseSettings();
    OpenSettings();
    EXPECT_FALSE(ShowsOn(kSwitches[2]));
    // Only the vibration was tapped, so the sound switch must still show on; this rules out a
    // popup that simply reopens with its switches off.
    EXPECT_TRUE(ShowsOn(kSwitches[0]));
    EXPECT_FALSE(Vibration::vibrateOn);
    ASSERT_TRUE(visit.Tap("SwitchVib"));  // the next test finds haptics on
}

}  // namespace
}  // namespace ph
