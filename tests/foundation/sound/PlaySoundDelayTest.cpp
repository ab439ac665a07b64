/*
 * Checks a component that plays a clip once, half a second after its object appears. The tests
 * instantiate fixture templates, advance the harness and read what the silent audio backend
 * recorded. The main test is repeated at several time scales, because the delay must not depend on
 * game speed.
 */
#include "foundation/sound/PlaySoundDelay.h"

#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

class PlaySoundDelayTest : public ::testing::Test {
  protected:
    // Declared before the recorder because members are initialised in this order, and the recorder
    // is fetched from the audio system that is current once the harness exists.
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "sound"}}};
    SilentAudioBackend* recorder = AudioSystem::Current()->recorder();
};

// The delay is real time: a panel shown while the game is paused (time
// scale 0) or slowed plays on time all the same.
class PlaySoundDelayAtTimeScale : public PlaySoundDelayTest,
                                  public ::testing::WithParamInterface<float> {};

TEST_P(PlaySoundDelayAtTimeScale, PlaysItsClipOnItsOwnSourceOnceTheDelayHasPassed) {
    Time::SetTimeScale(GetParam());
    harness.Step(1);
    SceneObject* panel = harness.Instantiate("templates/DelayedJingle");
    ASSERT_NE(panel, nullptr) << harness.log().Text();
    // Unscaled time is the reference, since scaled time would not move at scale 0.
    double shown = Time::unscaledTimeAsDouble();
    // The checks at 0.45 s and 0.55 s enclose the expected 0.5 s.
    harness.Advance(0.45f);
    EXPECT_TRUE(recorder->events().empty());
    harness.Advance(0.1f);
    ASSERT_EQ(recorder->events().size(), 1u);
    const AudioEvent& e = recorder->events()[0];
    EXPECT_EQ(e.kind, AudioEvent::Kind::Play);
    EXPECT_EQ(e.clip, "sounds/sfx/win");
    EXPECT_EQ(e.source, "WinPanel(Clone)");
    // Playback can only start on a frame, so one and a half frames at 60 per second, 0.025 s, are
    // allowed.
    EXPECT_NEAR(e.time - shown, 0.5, 1.5 / 60.0);
    auto* delay = panel->GetComponent<PlaySoundDelay>();
    EXPECT_EQ(delay->source.get(), panel->GetComponent<AudioSource>());
    harness.Advance(3.0f);
    EXPECT_EQ(recorder->events().size(), 1u) << "it plays once";
    Time::SetTimeScale(1.0f);
}

// Normal speed, paused and half speed.
INSTANTIATE_TEST_SUITE_P(TimeScale, PlaySoundDelayAtTimeScale, ::testing::Values(1.0f, 0.0f, 0.5f));

TEST_F(PlaySoundDelayTest, WithoutASourceOnItsObjectItWarnsAndPlaysNothing) {
    ASSERT_NE(harness.Instantiate("templates/SilentJingle"), nullptr) << harness.log().Text();
    harness.Advance(0.5f);
    EXPECT_TRUE(recorder->events().empty());
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "has no audio source"));
}

}  // namespace
}  // namespace ph
