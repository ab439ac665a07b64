/*
 * Checks SoundManager through what the silent audio backend records: effects as one-shots, music
 * as play and stop events. Most tests call Start, which loads a scene holding a manager and clears
 * the recorder, then act and compare the events with the expected lines. Sound and music settings
 * are switched through UserData, and the manager must follow them on its two audio sources. The
 * last tests cover a second manager arriving with another scene and the click added to buttons.
 */
#include "foundation/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/progress/UserData.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

using Kind = AudioEvent::Kind;

// "one_shot sounds/sfx/coin", one line per recorded event.
std::vector<std::string> Summary(const std::vector<AudioEvent>& events) {
    std::vector<std::string> out;
    for (const AudioEvent& e : events) {
        out.push_back(std::string(AudioEventKindName(e.kind)) + " " + e.clip);
    }
    return out;
}
using Lines = std::vector<std::string>;

// Loading is left to Start instead of SetUp, so a test can store settings before the manager
// exists or load a different scene.
class SoundManagerTest : public ::testing::Test {
  protected:
    void Start() {
        ASSERT_TRUE(harness.LoadScenePath("scenes/first")) << harness.log().Text();
        harness.Step(1);
        manager = SoundManager::instance;
        ASSERT_NE(manager, nullptr);
        recorder = AudioSystem::Current()->recorder();
        ASSERT_NE(recorder, nullptr);
        // Events from the scene's own start are dropped, so tests see only what they cause.
        recorder->Clear();
    }
    // Takes the recorded events out of the recorder, so each call returns just what was heard
    // since the last one.
    Lines Heard() { return Summary(recorder->Take()); }

    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "sound"}}};
    SoundManager* manager = nullptr;
    SilentAudioBackend* recorder = nullptr;
};

// Indices outside the clip list, negative ones included, must be silent and must not fail.
TEST_F(SoundManagerTest, PlaySoundPlaysTheIndexedEffectAndIgnoresEveryOtherIndex) {
    Start();
    const struct {
        int index;
        const char* clip;  // null: nothing is heard
    } cases[] = {
        {0, "sounds/sfx/click"},
        {1, "sounds/sfx/coin"},
        {3, "sounds/sfx/bomb"},
        {7, "sounds/sfx/pin_pulled"},
        {8, nullptr},
        {-1, nullptr},
        {1000, nullptr},
    };
    for (const auto& c : cases) {
        manager->PlaySound(c.index);
        Lines expected;
        if (c.clip) expected.push_back(std::string("one_shot ") + c.clip);
        EXPECT_EQ(Heard(), expected) << "index " << c.index;
    }
    // Here the index is valid but its clip reference is empty, which must be just as silent as a
    // bad index.
    manager->listAudios[2] = AudioClipRef();  // an index whose clip is missing
    manager->PlaySound(2);
    EXPECT_EQ(Heard(), Lines{});
    // Effects overlap: a coin over a bomb, both still sounding.
    harness.Advance(2.0f);
    // Two seconds are enough for the effects from the loop to end, so the count of 2 below comes
    // from the bomb and the coin alone.
    EXPECT_EQ(manager->audioSource->playingOneShots(), 0);
    manager->PlaySound(3);
    manager->PlaySound(1);
    EXPECT_EQ(manager->audioSource->playingOneShots(), 2);
}

TEST_F(SoundManagerTest, PlayMusicRestartsTheIndexedTrackAndIsSameMusicFollowsIt) {
    Start();
    // The second request for track 2 stops and restarts it, although it is already playing.
    // Indices 5 and -1 have no track and leave the music running, so they add no events.
    manager->PlayMusic(2);
    harness.Advance(1.0f);
    manager->PlayMusic(2);  // levels below 26 restart their music
    manager->PlayMusic(5);
    manager->PlayMusic(-1);
    EXPECT_EQ(Heard(), (Lines{"play sounds/music/levels", "stop sounds/music/levels",
                              "play sounds/music/levels"}));
    // Only track 2 is playing, so 4 and 0 differ from it. The indices without a track, 5 and -1,
    // count as the same.
    const struct {
        int index;
        bool same;
    } cases[] = {{2, true}, {4, false}, {0, false}, {5, true}, {-1, true}};
    for (const auto& c : cases) EXPECT_EQ(manager->IsSameMusic(c.index), c.same) << c.index;
    EXPECT_TRUE(manager->audioSourceMusic->isPlaying());
    // Long enough to tell a looping track from one that ends.
    harness.Advance(40.0f);
    EXPECT_TRUE(manager->audioSourceMusic->isPlaying()) << "music loops";
}

// Turning music off disables the source but keeps its clip, and turning it on plays that clip
// again from the source.
TEST_F(SoundManagerTest, MusicTurnedOffAndOnAgainPlaysTheClipLastSetUntilTheNextPlayMusic) {
    Start();
    manager->PlayMusic(2);  // a level
    UserData::musicOn(false);
    EXPECT_FALSE(manager->audioSourceMusic->enabled());
    manager->PlayMusic(1);  // home, while music is off: nothing changes
    EXPECT_TRUE(manager->IsSameMusic(1)) << "with music off every track counts as the same";
    harness.Advance(0.5f);
    // The request for track 1 was ignored while music was off, so the level track returns and not
    // the home track.
    UserData::musicOn(true);
    EXPECT_FALSE(manager->IsSameMusic(1));
    EXPECT_TRUE(manager->IsSameMusic(2));
    manager->PlayMusic(1);
    // Level music starts, stops when music is turned off and starts again when it is turned on.
    // The last PlayMusic then stops it and starts the home track.
    EXPECT_EQ(Heard(), (Lines{"play sounds/music/levels", "stop sounds/music/levels",
                              "play sounds/music/levels", "stop sounds/music/levels",
                              "play sounds/music/home"}));
    EXPECT_TRUE(UserData::musicOn());
}

// The setting acts on the effects source at once, with no reload or restart of the manager.
TEST_F(SoundManagerTest, SoundOffSilencesEffectsAtOnceAndOnBringsThemBack) {
    Start();
    UserData::soundOn(false);
    EXPECT_FALSE(manager->audioSource->enabled());
    manager->PlaySound(1);
    EXPECT_EQ(Heard(), Lines{});
    UserData::soundOn(true);
    manager->PlaySound(1);
    EXPECT_EQ(Heard(), Lines{"one_shot sounds/sfx/coin"});
}

TEST_F(SoundManagerTest, SettingsStoredBeforeTheManagerExistsApplyWhenItStarts) {
    // These are stored before any manager listens, so the manager has to read them itself when it
    // starts.
    UserData::soundOn(false);
    UserData::musicOn(false);
    Start();
    EXPECT_FALSE(manager->audioSource->enabled());
    EXPECT_FALSE(manager->audioSourceMusic->enabled());
    manager->PlaySound(0);
    manager->PlayMusic(1);
    EXPECT_EQ(Heard(), Lines{});
}

// The second scene brings a manager with its own clips. The first must remain the instance, keep
// its music running and still be the one that hears settings changes.
TEST_F(SoundManagerTest, ASecondManagerIsDestroyedAndTheFirstKeepsPlayingWithItsOwnClips) {
    Start();
    // The object is remembered here so that it can be destroyed at the end of the test.
    SceneObject* first = manager->object();
    manager->PlayMusic(1);
    ASSERT_TRUE(harness.LoadScenePath("scenes/second")) << harness.log().Text();
    harness.Step(1);
    EXPECT_EQ(SoundManager::instance, manager);
    EXPECT_TRUE(SceneManager::IsKeptScene(first->scene()));
    EXPECT_EQ(harness.Find("OtherSoundManager"), nullptr) << "the later manager is gone";
    EXPECT_NE(harness.Find("OtherScreen"), nullptr);
    std::vector<SoundManager*> managers;
    for (Scene* s : harness.engine().scenes().loadedScenes()) {
        for (SoundManager* m : s->FindComponents<SoundManager>(true)) managers.push_back(m);
    }
    // Searching all loaded scenes also finds a duplicate that is present but not the instance.
    EXPECT_EQ(managers, std::vector<SoundManager*>{manager});
    EXPECT_TRUE(manager->audioSourceMusic->isPlaying()) << "the home music runs on across the load";

    manager->PlaySound(0);
    manager->PlayMusic(0);
    UserData::soundOn(false);  // still reaches the first manager: the click is cut short
    manager->PlaySound(1);
    // The click sounds over the home music, then track 0 replaces that music. Turning sound off
    // cuts the click, and the coin requested afterwards leaves no line.
    EXPECT_EQ(Heard(), (Lines{"play sounds/music/home", "one_shot sounds/sfx/click",
                              "stop sounds/music/home", "play sounds/music/cutscene",
                              "stop sounds/sfx/click"}));

    // Once the manager is gone the instance must be null, and changing a setting must not reach
    // the destroyed object.
    SceneObject::Destroy(first);
    harness.Step(1);
    EXPECT_EQ(SoundManager::instance, nullptr);
    UserData::soundOn(true);  // no manager to tell: only stored
    EXPECT_TRUE(UserData::soundOn());
}

// Uses its own scene instead of Start, so the recorder is fetched and cleared here.
TEST_F(SoundManagerTest, EveryButtonOfAScreenClicksOnceAlsoOneShownLater) {
    ASSERT_TRUE(harness.LoadScenePath("scenes/screen")) << harness.log().Text();
    harness.Step(1);
    recorder = AudioSystem::Current()->recorder();
    recorder->Clear();
    auto* play = harness.Get<Button>("Play");
    auto* settings = harness.Get<Button>("Settings");
    auto* close = harness.Get<Button>("Close");
    auto* elsewhere = harness.Get<Button>("Elsewhere");
    ASSERT_TRUE(play && settings && close && elsewhere);

    ASSERT_TRUE(play->Tap());
    EXPECT_EQ(Heard(), Lines{"one_shot sounds/sfx/click"});
    // Under two screens that both add the click, and added once more: one click.
    SoundManager::instance->AddSoundForButtons(harness.Find("Screen"));
    ASSERT_TRUE(settings->Tap());
    EXPECT_EQ(Heard(), Lines{"one_shot sounds/sfx/click"});
    // Counts the listeners directly, since a repeated AddSoundForButtons must not add another.
    EXPECT_EQ(settings->onTap.ListenerCount(), 1);
    // The popup was hidden when the screen started.
    harness.Find("Popup")->SetActive(true);
    // Gives the newly shown popup a frame in which its buttons can receive their click.
    harness.Step(1);
    ASSERT_TRUE(close->Tap());
    EXPECT_EQ(Heard(), Lines{"one_shot sounds/sfx/click"});
    ASSERT_TRUE(elsewhere->Tap());
    EXPECT_EQ(Heard(), Lines{}) << "a button outside the screen has no click";

    UserData::soundOn(false);
    // Cleared after the switch, so the stop events it causes are not mistaken for a click from the
    // next tap.
    recorder->Clear();  // the clicks still sounding were cut
    play->Tap();
    EXPECT_EQ(Heard(), Lines{});
}

}  // namespace
}  // namespace ph
