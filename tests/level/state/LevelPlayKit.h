#pragma once

// Plays fixture levels in the real play scene, headless, at the fixed step:
// the level loader builds the fixture map, the finger is injected through the
// pointer queue, and what was heard comes from the silent audio backend.
// Shared by the level and level-UI test programs.

#include <string>
#include <vector>

#include "foundation/camera/CameraMainRef.h"
#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "level/catalogue/LevelManager.h"
#include "level/state/LevelController.h"
#include "level_ui/UIManager.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/automation/ObjectLocator.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "support/TestPaths.h"

namespace ph::test {

class LevelPlay {
  public:
    LevelPlay() : harness({.extraAssetRoots = {FixturesRoot() / "level" / "play"}}) {}
    // With more fixture folders, searched before the play fixtures.
    explicit LevelPlay(std::vector<std::filesystem::path> roots)
        : harness(WithPlayRoot(std::move(roots))) {}

    // Loads the play scene with the fixture map `map` as level number `level`.
    bool Load(const std::string& map, int levelNumber = 1) {
        UserData::level(levelNumber);
        LevelManager::specialMapName = map;
        if (SilentAudioBackend* r = recorder()) r->Clear();
        if (!harness.LoadScene(SceneType::play)) return false;
        harness.Step(1);
        return LevelController::instance.get() != nullptr;
    }

    LevelController* level() const { return LevelController::instance.get(); }

    // Taps a UI object the way a finger would; false when it is not showing.
    bool Tap(const std::string& name) {
        SceneObject* o = Find(name);
        if (!o || !o->activeInHierarchy()) return false;
        Input::QueueTap(UiRect::Of(o)->ScreenCenter());
        harness.Step(2);
        return true;
    }
    // Runs frames until `done` holds, for at most `maxSeconds`.
    template <class Done>
    bool RunUntil(Done done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += 1.0f / 60.0f) {
            if (done()) return true;
            harness.Step(1);
        }
        return done();
    }
    UIManager* ui() const { return UIManager::instance.get(); }
    SceneObject* Find(const std::string& name) const { return harness.Find(name); }

    bool WinShown() const { return Shown(ui() ? ui()->goPopupWin.get() : nullptr); }
    bool LoseShown() const { return Shown(ui() ? ui()->goPopupLose.get() : nullptr); }

    // Puts a piece (its holder) at a world point at once, as if it had fallen
    // there: the next physics step sees it overlap whatever is there.
    void Place(const std::string& holder, float x, float y) {
        if (SceneObject* o = Find(holder)) o->SetPosition({x, y, 0.0f});
    }

    static Vec2 ScreenOf(Vec3 world) {
        const Camera* camera = CameraMainRef::mainCamera.get();
        return camera ? camera->WorldToScreen(world).xy() : world.xy();
    }

    // Presses the finger on `world`, keeps it down for `seconds`, lifts it.
    void Hold(Vec3 world, float seconds) {
        const Vec2 screen = ScreenOf(world);
        Input::QueueMove(screen);
        Input::QueuePress(screen);
        harness.Advance(seconds);
        Input::QueueRelease(screen);
        harness.Step(1);
    }
    void Hold(const std::string& object, float seconds) {
        if (SceneObject* o = Find(object)) Hold(o->position(), seconds);
    }

    // Taps a pin of a shipped level where the driver's "tap" does (the centre
    // of its colliders) and lets what it held fall for 1.5 s.
    void Pull(const std::string& pin) {
        SceneObject* o = Find(pin);
        if (!o) return;
        const Vec2 at = ObjectLocator::ScreenPoint(*o);
        Input::QueueMove(at);
        Input::QueuePress(at);
        harness.Step(1);
        Input::QueueRelease(at);
        harness.Advance(1.5f);
    }
    // Runs frames until the win or the lose popup shows (at most `seconds`).
    bool RunUntilResult(float seconds = 10.0f) {
        return RunUntil([this] { return WinShown() || LoseShown(); }, seconds);
    }

    static SilentAudioBackend* recorder() {
        AudioSystem* audio = AudioSystem::Current();
        return audio ? audio->recorder() : nullptr;
    }
    // How often `clip` ("sounds/sfx/fire_water") was started since the load:
    // as an effect, or (with `kind` Play) as music.
    static int Heard(const std::string& clip, AudioEvent::Kind kind = AudioEvent::Kind::OneShot) {
        SilentAudioBackend* r = recorder();
        if (!r) return -1;
        int n = 0;
        for (const AudioEvent& e : r->events()) {
            if (e.kind == kind && e.clip == clip) ++n;
        }
        return n;
    }

    // Objects of that name in the active scene that are not being destroyed.
    int CountNamed(const std::string& name) {
        int n = 0;
        harness.engine().scenes().active().ForEach([&](SceneObject* o) {
            if (o->name() == name) ++n;
        });
        return n;
    }

    HeadlessHarness harness;

  private:
    static HarnessOptions WithPlayRoot(std::vector<std::filesystem::path> roots) {
        roots.push_back(FixturesRoot() / "level" / "play");
        return {.extraAssetRoots = std::move(roots)};
    }
    static bool Shown(const SceneObject* popup) { return popup && popup->activeInHierarchy(); }
};

}  // namespace ph::test
