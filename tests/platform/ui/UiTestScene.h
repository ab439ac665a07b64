#pragma once

#include <string>

#include "platform/app/HeadlessHarness.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TestPaths.h"

namespace ph::test {

// Counts the world's view of the pointer, as a pin or the level would read it.
class WorldPointerCounter : public Component {
  public:
    int downs = 0;
    int heldFrames = 0;
    int ups = 0;
    void OnUpdate() override {
        downs += Input::WorldPointerDown();
        heldFrames += Input::WorldPointerHeld();
        ups += Input::WorldPointerUp();
    }
};

// An empty scene with a main camera, a world pointer counter and helpers to
// build UI in code.
class UiScene {
  public:
    UiScene() {
        loaded = harness.LoadScenePath("scenes/empty");
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        world = SceneObject::Create("World")->AddComponent<WorldPointerCounter>();
    }

    SceneObject* MakeCanvas(CanvasMode mode = CanvasMode::ScreenOverlay, int order = 0) {
        SceneObject* o = SceneObject::Create("Canvas");
        auto* c = o->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        c->SetCamera(camera);
        return o;
    }

    // A rectangle anchored at `anchor` of its parent, its centre at `offset` from there.
    static UiRect* Rect(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 offset,
                        Vec2 size) {
        SceneObject* o = SceneObject::Create(name, parent);
        UiRect* r = UiRect::Of(o);
        r->anchorMin = r->anchorMax = anchor;
        r->size = size;
        r->SetAnchoredPosition(offset);
        return r;
    }

    static Button* MakeButton(const std::string& name, SceneObject* parent, Vec2 screenCenter,
                              Vec2 size) {
        UiRect* r = Rect(name, parent, {0, 0}, screenCenter, size);
        r->object()->AddComponent<Image>();
        return r->object()->AddComponent<Button>();
    }

    // Taps and lets the frames run until the release has been seen.
    void Tap(Vec2 screen) {
        Input::QueueTap(screen);
        harness.Step(3);
    }

    HeadlessHarness harness{{.extraAssetRoots = {FixturesRoot() / "ui"}}};
    bool loaded = false;
    Camera* camera = nullptr;
    WorldPointerCounter* world = nullptr;
};

}  // namespace ph::test
