#pragma once

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "home/home_ui/HomeUIManager.h"
#include "home/room/RoomController.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace ph::test {

// The shipped home scene in a headless run, with the process-wide statics of
// the home screen as a fresh launch has them, for a player who has seen the
// story's opening (so home is not diverted to it). Taps go through the
// pointer, as a finger's would.
class HomeVisit {
  public:
    explicit HomeVisit(HarnessOptions options = {}) : harness(std::move(options)) {
        HomeUIManager::allowShowRate = false;
        HomeUIManager::popupRateShowed = false;
        HomeUIManager::showPopupSkinOnStarted = false;
        HomeUIManager::level = 0;
        RoomController::showViewControllerOnStarted = false;
        UserData::isCutSceneCompleted(true);
    }

    // Loads the home scene and lets it start and fade in.
    bool Open() {
        if (!harness.LoadScene(SceneType::home)) return false;
        harness.Advance(1.2f);
        return Scene() == SceneType::home;
    }
    // Play, then the level screen's back button: home again after a level
    // was opened.
    bool PlayAndComeBack() {
        if (!Tap("ButtonPlay")) return false;
        harness.Advance(1.2f);
        if (Scene() != SceneType::play) return false;
        if (!Tap("ButtonBack")) return false;
        harness.Advance(1.2f);
        return Scene() == SceneType::home;
    }

    bool Tap(const std::string& name) {
        SceneObject* o = harness.Find(name, false);
        UiRect* rect = o ? UiRect::Of(o) : nullptr;
        if (!rect) return false;
        Input::QueueTap(rect->ScreenCenter());
        harness.Step(2);
        return true;
    }
    bool Active(const std::string& name) const {
        SceneObject* o = harness.Find(name);
        return o && o->activeInHierarchy();
    }
    int Scene() const { return SceneManager::Get().activeBuildIndex(); }
    HomeUIManager* home() const { return harness.Get<HomeUIManager>("CanvasHome"); }

    HeadlessHarness harness;
};

}  // namespace ph::test
