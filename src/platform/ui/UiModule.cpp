/*
 * Turns the primary pointer's state into calls on UI handlers during the input phase. A hit test
 * gives the top graphic, and a walk up its parents gives one component for the press and one for a
 * possible drag; both are kept until release. A press ends as a tap unless the pointer travels far
 * enough to make it a drag. The handles tell whether those components still exist, which the raw
 * handler pointers stored beside them cannot.
 */
#include "platform/ui/UiModule.h"

#include "platform/app/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiLayout.h"

namespace ph {
namespace {
// Right after the input module turned events into this frame's pointer.
[[maybe_unused]] const bool kRegistered =
    EngineModule::Register("ui", 20, [] { return std::make_unique<UiModule>(); });
}  // namespace

UiModule* UiModule::Current() {
    Engine* e = Engine::Current();
    return e ? e->module<UiModule>() : nullptr;
}

// Climbs from the hit graphic towards the root canvas and returns the first live handler. With
// `forDrag` it passes over handlers that do not want drags, so a press can go to a button while
// the drag goes to the scroll view around it.
UiModule::Found UiModule::FindHandler(Graphic* hit, bool forDrag) {
    if (!hit) return {};
    for (SceneObject* o = hit->object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->enabled() || c->isDestroyed()) continue;
            auto* h = ComponentCast<PointerHandler>(c.get());
            if (!h) continue;
            if (forDrag && !h->WantsDrag()) continue;
            return {c.get(), h};
        }
        // The root canvas's own components have been checked by now; nothing above it is
        // considered.
        if (Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRoot()) break;
    }
    return {};
}

SceneObject* UiModule::ObjectAt(Vec2 screen) const {
    UiLayout::LayoutAll();
    Graphic* g = UiLayout::HitTest(screen);
    return g ? g->object() : nullptr;
}

SceneObject* UiModule::HandlerAt(Vec2 screen) const {
    UiLayout::LayoutAll();
    Found f = FindHandler(UiLayout::HitTest(screen), false);
    return f.component ? f.component->object() : nullptr;
}

void UiModule::OnInput(Engine&) {
    InputModule* input = InputModule::Current();
    // The render phase laid the UI out at the end of the last frame; only
    // what came since (a first frame, a canvas or rectangle shown between
    // frames) needs another layout before taps are routed.
    if (!laidOut_ || UiLayout::invalid()) UiLayout::LayoutAll();
    // One render-phase layout serves one input phase. If no render follows, the next input phase
    // lays out again.
    laidOut_ = false;
    if (!input) return;
    const PointerState& s = input->state();
    Graphic* hit = UiLayout::HitTest(s.screenPosition);
    input->MarkOverUi(hit != nullptr);

    PointerEvent e{s.screenPosition, pressPosition_, s.screenPosition - lastPosition_};
    if (s.down) {
        input->MarkPressOnUi(hit != nullptr);
        // Ends an interaction that never saw its release. This must come before the positions are
        // overwritten, because a cancelled drag reports the old ones.
        Cancel();
        pressPosition_ = lastPosition_ = s.screenPosition;
        e = {s.screenPosition, s.screenPosition, {}};
        Found press = FindHandler(hit, false);
        Found drag = FindHandler(hit, true);
        pressed_ = press.component;
        pressedHandler_ = press.handler;
        dragger_ = drag.component;
        draggerHandler_ = drag.handler;
        if (pressed_) pressedHandler_->OnPointerPress(e);
    } else if (s.held) {
        if (pressed_ && !dragging_) {
            pressedHandler_->OnPointerHover(FindHandler(hit, false).component == pressed_.get());
        }
        // With a threshold of 10, a press at (100, 100) held at (100, 112) has moved 12 and starts
        // the drag. Its first OnDrag gets a delta of (0, 12), even if this frame added only 3.
        if (!dragging_ && dragger_ &&
            Vec2::Distance(s.screenPosition, pressPosition_) > draggerHandler_->DragThreshold()) {
            // The press becomes a drag of the scroll view: no tap any more.
            dragging_ = true;
            if (pressed_ && pressed_.get() != dragger_.get()) pressedHandler_->OnPointerCancel();
            pressed_.reset();
            pressedHandler_ = nullptr;
            draggerHandler_->OnDragBegin(e);
            // The content keeps under the finger: the way to the threshold counts too.
            e.delta = s.screenPosition - pressPosition_;
        }
        if (dragging_ && dragger_ && !(e.delta == Vec2{})) draggerHandler_->OnDrag(e);
    }
    lastPosition_ = s.screenPosition;
    // Comes after the press branch, so a press and release reported in the same frame still give a
    // tap.
    if (s.up) Release(s.screenPosition);
}

void UiModule::Release(Vec2 screen) {
    PointerEvent e{screen, pressPosition_, {}};
    if (dragging_) {
        if (dragger_) draggerHandler_->OnDragEnd(e);
    } else if (pressed_) {
        // Both calls may destroy anything; the handle says whether it still exists.
        Component* target = pressed_.get();
        PointerHandler* handler = pressedHandler_;
        // Tested before OnPointerRelease runs, since that call may move or hide what lies under
        // the pointer.
        bool over = FindHandler(UiLayout::HitTest(screen), false).component == target;
        handler->OnPointerRelease(e);
        if (over && pressed_ && target->isActiveAndEnabled()) handler->OnPointerTap(e);
    }
    pressed_.reset();
    pressedHandler_ = nullptr;
    dragger_.reset();
    draggerHandler_ = nullptr;
    dragging_ = false;
}

void UiModule::Cancel() {
    if (pressed_ && !dragging_) pressedHandler_->OnPointerCancel();
    if (dragging_ && dragger_) draggerHandler_->OnDragEnd({lastPosition_, pressPosition_, {}});
    pressed_.reset();
    pressedHandler_ = nullptr;
    dragger_.reset();
    draggerHandler_ = nullptr;
    dragging_ = false;
}

void UiModule::OnRender(Engine&) {
    UiLayout::LayoutAll();
    laidOut_ = true;
}

// Forgets the interaction without telling the handlers, unlike Cancel, and makes the next input
// phase lay out afresh.
void UiModule::OnSceneUnloading(Engine&, Scene&) {
    laidOut_ = false;
    pressed_.reset();
    pressedHandler_ = nullptr;
    dragger_.reset();
    draggerHandler_ = nullptr;
    dragging_ = false;
}

}  // namespace ph
