/*
 * Checks how an AudioSource starts, stops, mutes and outlives its clips by reading the events that
 * the silent backend records. The harness moves the clock, so a clip's end is reached by advancing
 * through its length and not by waiting. The fixture builds one speaker with one source, runs a
 * frame and clears the recorder, so a test sees just its own events. Tests then act on the source,
 * query it, and take the recorded list to compare kinds, clips, order and times.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"

namespace ph {
namespace {

using Kind = AudioEvent::Kind;

// A failed load is reported with EXPECT, since ASSERT needs a function that returns void. The
// caller then gets a reference with a null clip.
AudioClipRef Clip(const std::string& name) {
    std::string error;
    auto clip = AssetDatabase::Get().Load<AudioClip>(name, &error);
    EXPECT_NE(clip, nullptr) << error;
    return AudioClipRef(clip, name);
}

// "play sounds/sfx/coin" for each event, to compare whole records at once.
std::vector<std::string> Summary(const std::vector<AudioEvent>& events) {
    std::vector<std::string> out;
    for (const AudioEvent& e : events)
        out.push_back(std::string(AudioEventKindName(e.kind)) + " " + e.clip);
    return out;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // The frame runs with the new component in place before a test begins, and Clear drops
    // whatever was recorded up to then.
    void SetUp() override {
        speaker = SceneObject::Create("Speaker");
        source = speaker->AddComponent<AudioSource>();
        recorder = AudioSystem::Current()->recorder();
        ASSERT_NE(recorder, nullptr) << "headless runs record their sound";
        harness.Step(1);
        recorder->Clear();
    }

    // Must stay the first member: members are built in the order declared, and the two clips at
    // the end load through the asset database once the harness is up.
    HeadlessHarness harness;
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
    SilentAudioBackend* recorder = nullptr;
    AudioClipRef coin = Clip("sounds/sfx/coin");
    AudioClipRef home = Clip("sounds/music/home");
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsWithItsClip) {
    source->PlayOneShot(coin);
    harness.Advance(0.1f);
    source->PlayOneShot(coin);
    EXPECT_EQ(source->playingOneShots(), 2);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's own clip";
    // The clock now stands at 0.1 + length - 0.05, which is length + 0.05. The first one-shot
    // ended 0.05 s ago and the second, begun 0.1 s later, has 0.05 s left. The next 0.1 s carries
    // it past its end.
    harness.Advance(static_cast<float>(coin->length()) - 0.05f);
    EXPECT_EQ(source->playingOneShots(), 1) << "the first has ended, the second not yet";
    harness.Advance(0.1f);
    EXPECT_EQ(source->playingOneShots(), 0);
    auto events = recorder->Take();
    // Just the two starts are recorded; a one-shot that runs out by itself leaves no event.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::OneShot);
    EXPECT_EQ(events[0].clip, "sounds/sfx/coin");
    EXPECT_EQ(events[0].source, "Speaker");
    EXPECT_NEAR(events[1].time - events[0].time, 0.1, 1e-6);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndOnlyALoopOutlivesIt) {
    source->SetClip(coin);
    source->Play();
    harness.Advance(static_cast<float>(coin->length()) + 0.05f);
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(home);
    source->loop = true;
    source->Play();
    harness.Advance(1.0f);
    source->Play();  // from the start again: the running voice stops first
    // Twice the length would have ended a clip that does not loop.
    harness.Advance(static_cast<float>(home->length()) * 2.0f);
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(coin);  // another clip stops the music; Play would start it
    EXPECT_FALSE(source->isPlaying());
    // The first coin has no stop because it ran out by itself. The two stops of the music come
    // from the second Play and from SetClip.
    EXPECT_EQ(Summary(recorder->Take()),
              (std::vector<std::string>{"play sounds/sfx/coin", "play sounds/music/home",
                                        "stop sounds/music/home", "play sounds/music/home",
                                        "stop sounds/music/home"}));
}

TEST_F(AudioSourceTest, TurningTheSourceOffStopsEverythingAndTurningItOnResumesNothing) {
    source->SetClip(home);
    source->loop = true;
    source->Play();
    source->PlayOneShot(coin);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Both calls on the disabled source are ignored and not kept for later: the list below has no
    // event for them, even after the source is enabled again and a frame has run.
    source->Play();
    source->PlayOneShot(coin);
    source->SetEnabled(true);
    harness.Step(1);
    EXPECT_FALSE(source->isPlaying());
    // Nothing is playing at this point, so switching the whole object off and on adds no event.
    // The Play after it shows that the source still works.
    speaker->SetActive(false);
    speaker->SetActive(true);
    source->Play();
    SceneObject::Destroy(speaker);
    // The frame gives the destruction time to take effect, which stops the running voice and
    // records the last event.
    harness.Step(1);
    EXPECT_EQ(Summary(recorder->Take()),
              (std::vector<std::string>{"play sounds/music/home", "one_shot sounds/sfx/coin",
                                        "stop sounds/music/home", "stop sounds/sfx/coin",
                                        "play sounds/music/home", "stop sounds/music/home"}));
}

TEST_F(AudioSourceTest, MuteKeepsTheVoiceGoingAndReachesItsOneShots) {
    source->SetClip(home);
    source->channel = AudioChannel::Music;
    source->Play();
    source->PlayOneShot(coin);
    source->SetMute(true);
    // The repeated call changes nothing and must record nothing: the list below holds one mute for
    // each of the two voices.
    source->SetMute(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(false);
    auto events = recorder->Take();
    // ASSERT, because the lines below index the first two events.
    ASSERT_EQ(Summary(events),
              (std::vector<std::string>{"play sounds/music/home", "one_shot sounds/sfx/coin",
                                        "mute sounds/music/home", "mute sounds/sfx/coin",
                                        "unmute sounds/music/home", "unmute sounds/sfx/coin"}));
    EXPECT_EQ(events[0].channel, AudioChannel::Music);
    EXPECT_TRUE(events[0].voice != events[1].voice);
}

TEST_F(AudioSourceTest, SoundKeepsRealTimeWhateverTheTimeScale) {
    // The time scale is static, so the test sets it back to 1 at its end.
    Time::SetTimeScale(0.0f);
    source->PlayOneShot(coin);
    // Read before any frame runs, so it is the very time at which the one-shot above was recorded.
    double start = Time::unscaledTimeAsDouble();
    harness.Advance(static_cast<float>(coin->length()) + 0.05f);
    EXPECT_EQ(source->playingOneShots(), 0) << "a paused game does not hold its sounds";
    source->PlayOneShot(coin);
    auto events = recorder->Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(events[0].time, start);
    EXPECT_GT(events[1].time, start + coin->length());
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace ph
