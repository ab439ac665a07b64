#pragma once

#include "platform/app/EngineModule.h"
#include "platform/core/Vec2.h"
#include "platform/scene/Handle.h"

namespace ph {

class Component;
class Graphic;
class PointerHandler;
class SceneObject;

// The UI's part of the frame. In the render phase (after this frame's
// tweens) it lays the canvases out for drawing. In the input phase it finds
// what the primary pointer is over and routes presses, taps and drags to
// buttons, toggles and scroll views; a press that lands on the UI is marked
// in Input so the world does not get it. That phase lays out again only when
// the last layout is not the render phase's of the frame before.
class UiModule : public EngineModule {
  public:
    static UiModule* Current();

    // The UI object under a screen point, as a tap would find it (the
    // top-most graphic that catches the pointer); null over no UI.
    SceneObject* ObjectAt(Vec2 screen) const;
    // The object holding the handler a press at `screen` would go to.
    SceneObject* HandlerAt(Vec2 screen) const;

    void OnInput(Engine& engine) override;
    void OnRender(Engine& engine) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;

  private:
    struct Found {
        Component* component = nullptr;
        PointerHandler* handler = nullptr;
    };
    static Found FindHandler(Graphic* hit, bool forDrag);
    void Release(Vec2 screen);
    void Cancel();

    Handle<Component> pressed_;
    PointerHandler* pressedHandler_ = nullptr;
    Handle<Component> dragger_;
    PointerHandler* draggerHandler_ = nullptr;
    bool dragging_ = false;
    Vec2 pressPosition_{};
    Vec2 lastPosition_{};
    bool laidOut_ = false;  // the last render phase laid out and nothing came since
};

}  // namespace ph
