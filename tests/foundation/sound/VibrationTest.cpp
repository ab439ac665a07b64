/*
 * Checks how Vibration turns the operating system string into an API level, and that level into
 * requests to the platform's Vibrator. A recording Vibrator stands in for the device and writes
 * connect and vibrate requests as lines of text into a list the fixture owns, so a test compares
 * the whole sequence in order. Vibration keeps its state in statics, so the fixture resets them
 * around each test, and a test installs its phone before it calls Init.
 */
#include "foundation/sound/Vibration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/progress/UserData.h"
#include "platform/services/Vibrator.h"
#include "platform/store/PreferenceStore.h"

namespace ph {
namespace {

// A phone (or a desktop) that writes down what it was asked to do.
class RecordingVibrator : public Vibrator {
  public:
    RecordingVibrator(bool mobile, std::string os, std::vector<std::string>* calls)
        : mobile_(mobile), os_(std::move(os)), calls_(calls) {}
    bool isMobilePlatform() const override { return mobile_; }
    std::string operatingSystem() const override { return os_; }
    bool Connect(int apiLevel) override {
        calls_->push_back("connect " + std::to_string(apiLevel));
        return true;
    }
    void Vibrate(long ms) override { calls_->push_back("vibrate " + std::to_string(ms)); }
    void VibrateOneShot(long ms, int amplitude) override {
        calls_->push_back("one_shot " + std::to_string(ms) + " " + std::to_string(amplitude));
    }

  private:
    bool mobile_;
    std::string os_;
    // Borrowed from the fixture, so the calls stay readable after Install has taken the vibrator
    // over.
    std::vector<std::string>* calls_;
};

using Calls = std::vector<std::string>;

class VibrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PreferenceStore::OpenCurrentInMemory();
        // With the flag still set from earlier, Init would do nothing and this test's phone would
        // never see a connect.
        Vibration::initialized = false;
    }
    void TearDown() override {
        // Takes the phone out before the fixture, and with it the list the phone writes to, is
        // destroyed.
        Vibrator::Install(nullptr);
        Vibration::initialized = false;
        Vibration::vibrateOn = true;
        PreferenceStore::CloseCurrent();
    }
    void Phone(bool mobile, const std::string& os) {
        Vibrator::Install(std::make_unique<RecordingVibrator>(mobile, os, &calls));
    }
    Calls calls;
};

// The text may end early: "API-9" leaves one character and still reads 9. Nothing after the dash,
// a letter first or no "API-" at all gives 0.
TEST_F(VibrationTest, TheApiLevelIsTheTwoCharactersAfterApi) {
    const struct {
        const char* os;
        int level;
    } cases[] = {
        {"Android OS 13 / API-33 (TQ3A.230901.001/10750268)", 33},
        {"Android OS 7.1.2 / API-25 (N2G47H/4201)", 25},
        {"Android OS 2.3 / API-9", 9},
        {"Android OS / API-", 0},
        {"Android OS / API-x5", 0},
        {"Linux 6.1.0 x86_64", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Vibration::ApiLevelOf(c.os), c.level) << c.os;
}

// Levels 25 and 26 stand on either side of the change. The last case still connects: the player's
// setting holds back the vibration, not the connection.
TEST_F(VibrationTest, APeekOnAPhoneIsAOneShotFromApiLevel26AndAPlainVibrationBelow) {
    const struct {
        const char* os;
        bool vibrateOn;
        Calls expected;
    } cases[] = {
        {"Android OS 13 / API-33 (TQ3A)", true, {"connect 33", "one_shot 100 -1"}},
        {"Android OS 8.0 / API-26 (OPR)", true, {"connect 26", "one_shot 100 -1"}},
        {"Android OS 7.1.2 / API-25 (N2G47H)", true, {"connect 25", "vibrate 100"}},
        {"Android OS 13 / API-33 (TQ3A)", false, {"connect 33"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        // Makes each case a fresh launch; otherwise Init would keep the level of the first case.
        Vibration::initialized = false;
        Phone(true, c.os);
        UserData::vibrateOn(c.vibrateOn);
        Vibration::Init();
        Vibration::VibratePeek();
        EXPECT_EQ(calls, c.expected) << c.os << (c.vibrateOn ? " on" : " off");
    }
}

TEST_F(VibrationTest, ADesktopIsNotAMobilePlatformAndNeverVibrates) {
    Phone(false, "Linux 6.1.0 x86_64");
    Vibration::Init();
    EXPECT_TRUE(Vibration::vibrateOn);
    EXPECT_EQ(Vibration::apiLevel, 0);
    Vibration::VibratePeek();
    Vibration::VibrateAndroid(250);
    EXPECT_EQ(calls, Calls{});
}

TEST_F(VibrationTest, TheSwitchReachesTheOnFlagAtOnceAndInitRunsOnce) {
    Phone(true, "Android OS 13 / API-33 (TQ3A)");
    Vibration::Init();
    // Must not add a second "connect 33" to the list compared at the end.
    Vibration::Init();
    UserData::vibrateOn(false);
    EXPECT_FALSE(Vibration::vibrateOn);
    Vibration::VibratePeek();  // haptics off: nothing
    UserData::vibrateOn(true);
    Vibration::VibratePeek();
    EXPECT_EQ(calls, (Calls{"connect 33", "one_shot 100 -1"}));
}

}  // namespace
}  // namespace ph
