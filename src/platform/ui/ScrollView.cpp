/*
 * Scrolls by changing the content object's local position, and both ways of moving it end in
 * Clamp, which holds the content to the view. During a drag, pointer deltas go to MoveContent and
 * are blended into a velocity. After the drag, OnUpdate feeds that velocity to the same
 * MoveContent and lets it decay. The velocity stays in screen pixels and is converted only when
 * the content moves, so drags and glides share one conversion.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/app/Time.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace ph {

PH_REGISTER_COMPONENT(ScrollView) {
    type.Field("content", &ScrollView::content);
    type.Field("horizontal", &ScrollView::horizontal);
    type.Field("vertical", &ScrollView::vertical);
    type.Field("inertia", &ScrollView::inertia);
    type.Field("decelerationRate", &ScrollView::decelerationRate);
    type.Field("dragThreshold", &ScrollView::dragThreshold);
}

namespace {
// The content's rectangle in the view's local space (the content is a child
// of the view, unrotated).
Rect ContentRect(const UiRect& content) {
    Rect r = content.LocalRect();
    Vec3 p = content.object()->localPosition();
    Vec3 s = content.object()->localScale();
    // Scale first, then shift: at position 10 and scale 2, a local edge of -50 lands at -90.
    return {{p.x + r.min.x * s.x, p.y + r.min.y * s.y}, {p.x + r.max.x * s.x, p.y + r.max.y * s.y}};
}

Rect ViewRect(const SceneObject* view) {
    const UiRect* r = view->GetComponent<UiRect>();
    return r ? r->LocalRect() : Rect{};
}

// How far the content may move on one axis: [lo, hi] for its min edge.
void Range(float viewMin, float viewMax, float contentLength, bool topAligned, float& lo,
           float& hi) {
    float viewLength = viewMax - viewMin;
    // Content that fits has a single allowed place. In a view from 0 to 100, content 60 long has
    // its min edge held at 40 when top-aligned, otherwise at 0.
    if (contentLength <= viewLength) {
        lo = hi = topAligned ? viewMax - contentLength : viewMin;
        return;
    }
    // For content 300 long in a view from 0 to 100 this gives -200 to 0: at -200 the content's max
    // edge meets the view's, at 0 the min edges meet.
    lo = viewMax - contentLength;
    hi = viewMin;
}
}  // namespace

bool ScrollView::WantsDrag() const {
    return isActiveAndEnabled() && content && (horizontal || vertical);
}

Vec2 ScrollView::ScreenToContentParent(Vec2 d) const {
    // Screen pixels to the canvas's units, then into the view's local space.
    const UiRect* view = object()->GetComponent<UiRect>();
    if (!view) return d;
    if (Canvas* c = view->canvas()) {
        // Mapping two points and subtracting them cancels any fixed offset in the mapping, which
        // must not leak into a movement.
        Vec2 a = c->ScreenToCanvas({0, 0});
        Vec2 b = c->ScreenToCanvas(d);
        d = b - a;
    }
    // The same subtraction, taken around the placement's origin, removes its translation but keeps
    // its rotation and scale. If the placement cannot be inverted, the delta is used as converted
    // so far.
    Affine p = view->CanvasPlacement();
    Vec2 o, e;
    if (!p.InverseApplyXY(p.t.xy(), o) || !p.InverseApplyXY(p.t.xy() + d, e)) return d;
    return e - o;
}

void ScrollView::MoveContent(Vec2 screenDelta) {
    UiRect* c = content.get();
    if (!c) return;
    Vec2 d = ScreenToContentParent(screenDelta);
    // Axes are locked after the conversion, so the lock follows the view's own axes even when the
    // view is rotated on screen.
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    Vec3 p = c->object()->localPosition();
    c->object()->SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
    Clamp();
}

void ScrollView::Clamp() {
    UiRect* c = content.get();
    if (!c) return;
    Rect view = ViewRect(object());
    Rect r = ContentRect(*c);
    float loX, hiX, loY, hiY;
    Range(view.min.x, view.max.x, r.width(), false, loX, hiX);
    Range(view.min.y, view.max.y, r.height(), true, loY, hiY);
    float dx = 0, dy = 0;
    if (r.min.x < loX) dx = loX - r.min.x;
    if (r.min.x > hiX) dx = hiX - r.min.x;
    if (r.min.y < loY) dy = loY - r.min.y;
    if (r.min.y > hiY) dy = hiY - r.min.y;
    if (dx != 0 || dy != 0) {
        Vec3 p = c->object()->localPosition();
        c->object()->SetLocalPosition({p.x + dx, p.y + dy, p.z});
        // Without this a glide would keep pushing against the edge. The other axis keeps its
        // speed.
        if (dx != 0) velocity_.x = 0;
        if (dy != 0) velocity_.y = 0;
    }
}

Vec2 ScrollView::NormalizedPosition() {
    UiRect* c = content.get();
    if (!c) return {};
    Rect view = ViewRect(object());
    Rect r = ContentRect(*c);
    float rangeX = r.width() - view.width();
    float rangeY = r.height() - view.height();
    // With a view from 0 to 100 and content 300 long whose min edge is at -50, this is 50 / 200 =
    // 0.25. Content that fits reports 0 across and 1 up, matching the left and top alignment in
    // Clamp.
    return {rangeX > 0 ? (view.min.x - r.min.x) / rangeX : 0.0f,
            rangeY > 0 ? (view.min.y - r.min.y) / rangeY : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    UiRect* c = content.get();
    if (!c) return;
    Rect view = ViewRect(object());
    Rect r = ContentRect(*c);
    // A range of zero makes `n` irrelevant on that axis, and the Clamp at the end then aligns the
    // content.
    float rangeX = std::max(0.0f, r.width() - view.width());
    float rangeY = std::max(0.0f, r.height() - view.height());
    float wantMinX = view.min.x - std::clamp(n.x, 0.0f, 1.0f) * rangeX;
    float wantMinY = view.min.y - std::clamp(n.y, 0.0f, 1.0f) * rangeY;
    Vec3 p = c->object()->localPosition();
    c->object()->SetLocalPosition({p.x + (horizontal ? wantMinX - r.min.x : 0.0f),
                                   p.y + (vertical ? wantMinY - r.min.y : 0.0f), p.z});
    Clamp();
}

void ScrollView::OnDragBegin(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::OnDrag(const PointerEvent& e) {
    MoveContent(e.delta);
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        Vec2 v = e.delta / dt;
        // Averaging with the previous value smooths out uneven events: from rest, a steady 1000
        // gives 500, 750, 875.
        velocity_ = Vec2::Lerp(velocity_, v, 0.5f);
    }
}

void ScrollView::OnDragEnd(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollView::OnUpdate() {
    if (dragging_ || !inertia) return;
    // Compares the square, so the glide ends below one screen pixel per second; decay alone would
    // only approach zero.
    if (velocity_.LengthSquared() < 1.0f) {
        velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    MoveContent(velocity_ * dt);
    // The power of `dt` makes the decay independent of the frame rate: at 0.135, two half-second
    // steps each keep about 0.367, together 0.135.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
}

}  // namespace ph
