/*
 * Works out a UI rectangle's size and place from its parent's rectangle and keeps the object's
 * local position and anchored position in agreement. SyncWithin decides which of the two changed
 * by comparing the local position with the one it last recorded. Setters clear hasWritten_ so that
 * their value wins. Sizes are not cached: they are computed by walking up the tree, or from a
 * parent rectangle the caller passes in.
 */
#include "platform/ui/UiRect.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Letterbox.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace ph {
namespace {
const Rect kCanvasRect{{-Letterbox::kDesignWidth * 0.5f, -Letterbox::kDesignHeight * 0.5f},
                       {Letterbox::kDesignWidth * 0.5f, Letterbox::kDesignHeight * 0.5f}};

bool IsRootCanvas(const SceneObject* o) {
    const Canvas* c = o->GetComponent<Canvas>();
    return c && c->isRoot();
}

// The rectangle the children of `o` lay out in, in the local space of `o`:
// the design area under the root canvas, a rectangle's own, else a point.
Rect ChildArea(const SceneObject* o);

// Recurses upwards through ChildArea, LocalRect and ParentRect until it meets a root canvas, a
// parent without a UiRect or the top of the tree, so its cost grows with depth.
Rect ParentArea(const SceneObject* o) {
    const SceneObject* parent = o->parent();
    return parent ? ChildArea(parent) : kCanvasRect;
}

Rect ChildArea(const SceneObject* o) {
    if (IsRootCanvas(o)) return kCanvasRect;
    const UiRect* r = o->GetComponent<UiRect>();
    return r ? r->LocalRect() : Rect{};
}
}  // namespace

PH_REGISTER_COMPONENT(UiRect) {
    type.Field("anchorMin", &UiRect::anchorMin);
    type.Field("anchorMax", &UiRect::anchorMax);
    type.Field("pivot", &UiRect::pivot);
    type.Field("anchoredPosition", &UiRect::anchoredPosition);
    type.Field("size", &UiRect::size);
    type.OperationFn("SetAnchoredX", ArgKind::Float,
                     [](UiRect& r, const OperationArg& a) { r.SetAnchoredX(std::get<float>(a)); });
    type.OperationFn("SetAnchoredY", ArgKind::Float,
                     [](UiRect& r, const OperationArg& a) { r.SetAnchoredY(std::get<float>(a)); });
}

UiRect* UiRect::Of(SceneObject* object) {
    if (!object) return nullptr;
    if (UiRect* r = object->GetComponent<UiRect>()) return r;
    return object->AddComponent<UiRect>();
}

void UiRect::OnCreate() {
    // The first rectangle of a new tree settles the whole tree at once.
    SceneObject* top = object();
    // Climbs while the parent's rectangle has not been placed either, so that the walk down starts
    // at the highest unsettled one.
    while (top->parent() && top->parent()->GetComponent<UiRect>() &&
           !top->parent()->GetComponent<UiRect>()->hasWritten_) {
        top = top->parent();
    }
    // An earlier rectangle's SyncTree may have placed this one already; a second walk is then
    // skipped.
    if (!hasWritten_) UiLayout::SyncTree(top);
}

void UiRect::OnEnable() {
    // A rectangle shown again is in step before anything reads it; the
    // layout only walks what is shown.
    UiLayout::Invalidate();
    Sync();
}

Rect UiRect::ParentRect() const {
    return object() ? ParentArea(object()) : kCanvasRect;
}

Vec2 UiRect::SizeWithin(const Rect& parentRect) const {
    Vec2 parent = parentRect.size();
    Vec2 s = size;
    // In a parent 1080 wide, anchors 0 and 1 with size.x -40 give 1040. Equal anchors leave size.x
    // as it is.
    if (anchorMin.x != anchorMax.x) s.x += parent.x * (anchorMax.x - anchorMin.x);
    if (anchorMin.y != anchorMax.y) s.y += parent.y * (anchorMax.y - anchorMin.y);
    return s;
}

Rect UiRect::RectWithin(const Rect& parentRect) const {
    Vec2 s = SizeWithin(parentRect);
    // Puts the pivot at the origin: a width of 100 with pivot.x 0.5 spans -50 to 50, and with
    // pivot.x 0 spans 0 to 100.
    Vec2 min{-pivot.x * s.x, -pivot.y * s.y};
    return {min, min + s};
}

Vec2 UiRect::RectSize() const {
    if (object() && IsRootCanvas(object())) return kCanvasRect.size();
    return SizeWithin(ParentRect());
}

Rect UiRect::LocalRect() const {
    if (object() && IsRootCanvas(object())) return kCanvasRect;
    return RectWithin(ParentRect());
}

void UiRect::Sync() {
    SceneObject* o = object();
    if (!o || IsRootCanvas(o)) return;
    SyncWithin(ParentRect());
}

void UiRect::SyncWithin(const Rect& parentRect) {
    SceneObject* o = object();
    Vec3 local = o->localPosition();
    // The anchor point in the parent's space. For a parent spanning x -540 to 540, both anchors at
    // 1 give 540, and an anchored x of -60 then puts the object at 480.
    Vec2 ref = parentRect.PointAt({anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                                   anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y});
    // If the local position and the anchoredPosition field were both changed since the last sync,
    // the local position wins and the field is overwritten.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) {
        // Moved by code (or a tween of the local position) since the last write.
        anchoredPosition = local.xy() - ref;
        written_ = local.xy();
        return;
    }
    Vec2 want = ref + anchoredPosition;
    if (!hasWritten_ || want.x != local.x || want.y != local.y) {
        o->SetLocalPosition({want.x, want.y, local.z});
    }
    written_ = want;
    hasWritten_ = true;
}

Vec2 UiRect::AnchoredPosition() {
    Sync();
    return anchoredPosition;
}

void UiRect::SetAnchoredPosition(Vec2 p) {
    Sync();
    anchoredPosition = p;
    // Makes the following Sync write `p` to the object instead of reading its position back.
    hasWritten_ = false;
    Sync();
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change, so that a pending move of the object is measured against the
    // old ones. The offset is kept, not the place: in a parent 1080 wide, going from anchors 0.5
    // to 1 moves the object 540 to the right.
    Vec2 keep = AnchoredPosition();
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = keep;
    hasWritten_ = false;
    Sync();
}

void UiRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    size = {0, 0};
    anchoredPosition = {0, 0};
    hasWritten_ = false;
    Sync();
}

Canvas* UiRect::canvas() const {
    Canvas* found = nullptr;
    for (SceneObject* o = object(); o; o = o->parent()) {
        // No early exit: the outermost enabled canvas wins over nested ones.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
    }
    return found;
}

Affine UiRect::CanvasPlacement() const {
    return UiLayout::PlacementOf(object());
}

void UiRect::ScreenCorners(Vec2 out[4]) const {
    Affine placement = CanvasPlacement();
    Rect r = LocalRect();
    Vec2 local[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Canvas* c = canvas();
    for (int i = 0; i < 4; ++i) {
        Vec2 p = placement.ApplyXY(local[i]);
        // Without an enabled canvas there is no conversion to the screen, and the corners stay in
        // the placement's space.
        out[i] = c ? c->CanvasToScreen(p) : p;
    }
}

Vec2 UiRect::ScreenCenter() const {
    Vec2 corners[4];
    ScreenCorners(corners);
    // Opposite corners are averaged, so an off-centre pivot or a rotation does not shift the
    // result.
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace ph
