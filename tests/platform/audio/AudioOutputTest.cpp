/*
 * Checks sound output below the level of game logic: the fall back to the silent backend when no
 * device opens, and the SDL_mixer backend driven directly. Each test picks the SDL driver through
 * the environment before anything opens audio, then builds a HeadlessHarness for the assets and
 * the log. The first test goes through AudioSystem and an AudioSource, while the other two hold
 * their own SdlMixerBackend and skip when its Open fails. The voice ids that Start returns tie the
 * later volume, mute, stop and query calls together, and SDL_mixer's global state is read to
 * confirm their effect.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old text is copied before setenv runs, because the pointer from getenv may no longer
        // be valid once the variable changes.
        if (const char* old = getenv(name)) old_ = old;
        // Kept apart from old_ so that a variable set to empty text is put back as empty, while
        // one that was not set is removed again.
        had_ = getenv(name) != nullptr;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // The pointer is kept, not a copy, so the name must outlive this object; string literals do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class AudioOutputTest : public ::testing::Test {
  protected:
    // The default output is static and would outlast the test that changed it, so it is put back
    // for whatever runs next.
    void TearDown() override { AudioSystem::SetDefaultOutput(AudioOutput::Silent); }
};

TEST_F(AudioOutputTest, WithNoSoundDeviceTheGameGoesOnSilentlyWithAWarning) {
    // The variable and the default output come before the harness, whose log is expected to hold
    // the warning as soon as it exists. Locals are destroyed in reverse order, so the harness is
    // gone before the old driver name returns.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_audio_driver");
    AudioSystem::SetDefaultOutput(AudioOutput::Device);
    HeadlessHarness harness;
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "No sound:")) << harness.log().Text();
    AudioSystem* audio = AudioSystem::Current();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->recorder(), nullptr);
    EXPECT_STREQ(audio->backend().name(), "silent");

    AudioSource* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    std::string error;
    source->clip = AudioClipRef(AssetDatabase::Get().Load<AudioClip>("sounds/sfx/pop", &error),
                                "sounds/sfx/pop");
    source->Play();
    harness.Step(1);
    EXPECT_TRUE(source->isPlaying());
    // The one event is the start: the frame that ran added nothing, and the voice is still going.
    EXPECT_EQ(audio->recorder()->events().size(), 1u);
}

TEST_F(AudioOutputTest, TheDeviceBackendDecodesAndPlaysEveryGameSound) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");  // a device that plays into nothing
    HeadlessHarness harness;                       // for the asset roots
    SdlMixerBackend device;
    std::string error;
    if (!device.Open(error)) GTEST_SKIP() << "SDL's dummy audio driver is not available: " << error;
    EXPECT_EQ(device.deviceDriver(), "dummy");
    const char* names[] = {
        "sfx/click",    "sfx/coin",        "sfx/item",         "sfx/bomb",       "sfx/fire_water",
        "sfx/campfire", "sfx/pin_blocked", "sfx/pin_pulled",   "sfx/win",        "sfx/lose",
        "sfx/whoosh",   "sfx/pop",         "sfx/splash",       "music/cutscene", "music/home",
        "music/levels", "music/room",      "music/late_levels"};
    std::vector<VoiceId> voices;
    for (const char* name : names) {
        VoiceRequest request;
        request.clip = AssetDatabase::Get().Load<AudioClip>(std::string("sounds/") + name, &error);
        ASSERT_NE(request.clip, nullptr) << error;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "music/home" gives 0 and loops, "sfx/pop" gives npos and does not.
        request.loop = std::string(name).rfind("music/", 0) == 0;
        VoiceId voice = device.Start(request, 0.0);
        EXPECT_NE(voice, 0u) << name << " did not play";
        EXPECT_TRUE(device.IsPlaying(voice, 0.0)) << name;
        voices.push_back(voice);
    }
    EXPECT_FALSE(harness.log().Contains(LogLevel::Error, "cannot be decoded"))
        << harness.log().Text();
    // More voices than the first 32 channels: the pool grows.
    for (int i = 0; i < 20; ++i) {
        // The 18 sounds above and these 20 loops make 38 starts with no Stop between them. Looping
        // keeps these voices from ending by themselves.
        VoiceRequest request;
        request.clip = AssetDatabase::Get().Load<AudioClip>("sounds/music/home", &error);
        request.loop = true;
        voices.push_back(device.Start(request, 0.0));
        EXPECT_NE(voices.back(), 0u);
    }
    device.Stop(voices[0], 0.0);
    EXPECT_FALSE(device.IsPlaying(voices[0], 0.0));
    // The last voice loops, so it can be silent here only if stopping the first one reached too
    // far.
    EXPECT_TRUE(device.IsPlaying(voices.back(), 0.0));
    device.StopAll(0.0);
    EXPECT_FALSE(device.IsPlaying(voices.back(), 0.0));
}

// Music streams from its file: one piece takes the stream, its volume and
// mute reach it, a second piece over it plays on a channel, and stopping the
// first frees the stream for the next.
TEST_F(AudioOutputTest, MusicStreamsOnePieceAtATime) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    HeadlessHarness harness;
    SdlMixerBackend device;
    std::string error;
    if (!device.Open(error)) GTEST_SKIP() << "SDL's dummy audio driver is not available: " << error;
    // Sets the Music channel, which the test above leaves at its default. A failed load gives a
    // null clip and fills the shared error text.
    auto music = [&](const char* name) {
        VoiceRequest request;
        request.clip = AssetDatabase::Get().Load<AudioClip>(name, &error);
        request.channel = AudioChannel::Music;
        request.loop = true;
        return request;
    };
    VoiceRequest home = music("sounds/music/home");
    ASSERT_NE(home.clip, nullptr) << error;
    device.Preload(*home.clip);
    device.PreloadNext();  // opened for streaming, not decoded
    VoiceId first = device.Start(home, 0.0);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(Mix_PlayingMusic());
    device.SetVolume(first, 0.5f, 0.0);
    // Passing -1 reads the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 must show as
    // 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    device.SetMuted(first, true, 0.0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    VoiceId second = device.Start(music("sounds/music/room"), 0.0);
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(device.IsPlaying(first, 0.0));
    EXPECT_TRUE(device.IsPlaying(second, 0.0));
    // Mix_Playing(-1) counts busy mixer channels and leaves out the music stream, so the first
    // piece does not add to it.
    EXPECT_EQ(Mix_Playing(-1), 1);  // the second one, on a channel

    device.Stop(first, 0.0);
    EXPECT_FALSE(device.IsPlaying(first, 0.0));
    // The second piece is still on its channel, so this also shows that it did not move over to
    // the freed stream.
    EXPECT_FALSE(Mix_PlayingMusic());
    VoiceId third = device.Start(music("sounds/music/levels"), 0.0);
    EXPECT_TRUE(device.IsPlaying(third, 0.0));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(harness.log().Contains(LogLevel::Error, "cannot be")) << harness.log().Text();
}

}  // namespace
}  // namespace ph
