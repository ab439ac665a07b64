/*
 * Runs the story scenes in a headless harness and gives tests short ways to act on them and read
 * them back. Taps go through the input queue to the centre of a UI object, while the queries read
 * the scene manager, the log, the sound manager or the level manager. The win flag is static state
 * that outlives a test, so it is set at both ends of this object's life.
 */
#pragma once

// The story screens in the real scenes, headless at the fixed step.

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneHandoff.h"
#include "foundation/scene_flow/SceneType.h"
#include "foundation/sound/SoundManager.h"
#include "level/catalogue/LevelManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace ph::test {

struct StoryScreens {
    // The harness member is built before this body runs, so these statics are set after the
    // harness exists but before a test loads its scene.
    StoryScreens() {
        SceneHandoff::isLevelResultWin = true;
        LevelManager::specialMapName.clear();
    }
    ~StoryScreens() { SceneHandoff::isLevelResultWin = true; }

    int Scene() const { return SceneManager::Get().activeBuildIndex(); }
    bool Active(const std::string& name) const {
        const SceneObject* o = harness.Find(name);
        return o && o->activeInHierarchy();
    }
    void Tap(const std::string& name) {
        SceneObject* o = harness.Find(name);
        ASSERT_NE(o, nullptr) << name;
        Input::QueueTap(UiRect::Of(o)->ScreenCenter());
        harness.Step(2);
    }
    bool Logged(const std::string& event) {
        return harness.log().Contains(LogLevel::Info, "eventname: " + event);
    }
    static bool MusicMuted() {
        SoundManager* sound = SoundManager::instance;
        // With no manager or no source the answer is false, so only a true result shows that a
        // music source exists.
        AudioSource* music = sound ? sound->audioSourceMusic.get() : nullptr;
        return music && music->mute;
    }
    // The level object the play scene built ("" when none).
    std::string LevelName() {
        const LevelManager* manager =
            harness.engine().scenes().active().FindComponent<LevelManager>();
        const SceneObject* level = manager ? manager->level() : nullptr;
        return level ? level->name() : std::string();
    }

    HeadlessHarness harness;
};

}  // namespace ph::test
