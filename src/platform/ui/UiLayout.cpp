#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Painter.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"

namespace ph {
namespace {

const Rect kCanvasRect{{-Letterbox::kDesignWidth * 0.5f, -Letterbox::kDesignHeight * 0.5f},
                       {Letterbox::kDesignWidth * 0.5f, Letterbox::kDesignHeight * 0.5f}};
// A graphic on an object without a UiRect covers this, centred on it.
const Rect kDefaultRect{{-50.0f, -50.0f}, {50.0f, 50.0f}};

Affine LocalPlacement(const SceneObject* o) {
    return Affine::FromTransform(o->localPosition(), o->localRotation(), o->localScale());
}

bool Live(const SceneObject* o) {
    return o->activeSelf() && !o->isDestroyed();
}

// A node's rectangle for drawing and taps (`rect`) and the one its children
// lay out in (`area`), given its parent's area.
struct NodeRects {
    Rect rect;
    Rect area;
};

NodeRects RectsOf(const SceneObject* o, const Rect& parentArea, bool isCanvasRoot) {
    if (isCanvasRoot) return {kCanvasRect, kCanvasRect};
    if (const UiRect* r = o->GetComponent<UiRect>()) {
        Rect own = r->RectWithin(parentArea);
        return {own, own};
    }
    return {kDefaultRect, Rect{}};
}

// The clip rectangle of a scroll view on `o` in canvas space (its bounding box).
bool ScrollClip(const SceneObject* o, const Affine& placement, const Rect& rect, Rect& out) {
    const ScrollView* s = o->GetComponent<ScrollView>();
    if (!s || !s->enabled()) return false;
    Vec2 c[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    out = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 p : c) {
        Vec2 q = placement.ApplyXY(p);
        out.min = {std::min(out.min.x, q.x), std::min(out.min.y, q.y)};
        out.max = {std::max(out.max.x, q.x), std::max(out.max.y, q.y)};
    }
    return true;
}

// The canvas's placement in its space: the screen (design pixels, centred on
// the design area) or in front of its camera, scaled to fill the camera's view.
void CanvasPlacement(const Canvas& canvas, Vec3& position, float& scale) {
    position = {Letterbox::kDesignWidth * 0.5f, Letterbox::kDesignHeight * 0.5f, 0.0f};
    scale = 1.0f;
    if (Camera* cam = canvas.drawingCamera()) {
        Vec3 c = cam->object()->position();
        position = {c.x, c.y, c.z + canvas.planeDistance};
        scale = 2.0f * cam->orthographicSize / Letterbox::kDesignHeight;
    }
}

Affine PlaceCanvas(Canvas& canvas) {
    SceneObject* o = canvas.object();
    Vec3 position;
    float scale = 1.0f;
    CanvasPlacement(canvas, position, scale);
    Affine placement = Affine::Translation(position) * Affine::Scaling({scale, scale, scale});
    // The object's own transform follows, so code reading its placement
    // (and its children's world positions) sees where it is drawn.
    if (!o->parent()) {
        if (!(o->localPosition() == position)) o->SetLocalPosition(position);
        if (!(o->localScale() == Vec3{scale, scale, scale}))
            o->SetLocalScale({scale, scale, scale});
        if (!(o->localEulerAngles() == Vec3{})) o->SetLocalEulerAngles({});
    } else {
        if (Vec3::Distance(o->position(), position) > 1e-4f) o->SetPosition(position);
        Vec3 parentScale = o->parent()->lossyScale();
        Vec3 want = Vec3::InverseScale({scale, scale, scale}, parentScale);
        if (Vec3::Distance(o->localScale(), want) > 1e-6f) o->SetLocalScale(want);
    }
    return placement;
}

int DrawObject(SceneObject* o, const Affine& parent, const Rect& parentArea, Painter& painter,
               bool isRoot) {
    if (!Live(o)) return 0;
    Affine placement = isRoot ? parent : parent * LocalPlacement(o);
    NodeRects rects = RectsOf(o, parentArea, isRoot);
    int drawn = 0;
    for (const auto& c : o->components()) {
        if (!c->enabled() || c->isDestroyed()) continue;
        if (auto* g = ComponentCast<Graphic>(c.get())) {
            g->DrawUi(painter, placement, rects.rect);
            ++drawn;
        }
    }
    // A scroll view clips what is inside it; the painter's space is the
    // canvas's, so the clip is given there too.
    Rect clip;
    bool clipped = !isRoot && ScrollClip(o, placement, rects.rect, clip);
    if (clipped) painter.PushClip(clip);
    // A canvas below another draws as part of it.
    for (const auto& child : o->children())
        drawn += DrawObject(child.get(), placement, rects.area, painter, false);
    if (clipped) painter.PopClip();
    return drawn;
}

bool& LayoutInvalid() {
    static bool invalid = true;
    return invalid;
}

}  // namespace

void UiLayout::SyncObject(SceneObject* o) {
    if (UiRect* r = o->GetComponent<UiRect>()) r->Sync();
}

// Only what is shown is laid out; a rectangle shown again syncs itself
// (UiRect::OnEnable). Each rectangle gets its parent's from above.
void UiLayout::LayoutObject(SceneObject* o, const Rect& parentArea) {
    if (!Live(o)) return;
    Rect area{};
    if (UiRect* r = o->GetComponent<UiRect>()) {
        r->SyncWithin(parentArea);
        area = r->RectWithin(parentArea);
    }
    for (const auto& child : o->children()) LayoutObject(child.get(), area);
}

Affine UiLayout::PlacementOf(const SceneObject* object) {
    // The chain from the object up to (not including) the root-most canvas.
    std::vector<const SceneObject*> chain;
    const Canvas* canvas = nullptr;
    size_t below = 0;
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            canvas = c;
            below = chain.size();
        }
        chain.push_back(o);
    }
    chain.resize(below);
    if (!canvas) return Affine::Identity();
    Vec3 position;
    float scale = 1.0f;
    CanvasPlacement(*canvas, position, scale);
    Affine placement = Affine::Translation(position) * Affine::Scaling({scale, scale, scale});
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        placement = placement * LocalPlacement(*it);
    return placement;
}

void UiLayout::SyncTree(SceneObject* root) {
    if (!root || root->isDestroyed()) return;
    SyncObject(root);
    for (const auto& child : root->children()) SyncTree(child.get());
}

void UiLayout::Layout(Canvas& canvas) {
    canvas.root_ = PlaceCanvas(canvas);
    for (const auto& child : canvas.object()->children()) LayoutObject(child.get(), kCanvasRect);
}

void UiLayout::LayoutAll() {
    LayoutInvalid() = false;
    // A copy: layout moves objects, which never enables or disables canvases,
    // but stays safe if a future hook did.
    std::vector<Canvas*> canvases = Canvas::All();
    for (Canvas* c : canvases) {
        if (c->isRoot()) Layout(*c);
    }
}

void UiLayout::Invalidate() {
    LayoutInvalid() = true;
}

bool UiLayout::invalid() {
    return LayoutInvalid();
}

int UiLayout::Draw(Canvas& canvas, Painter& painter) {
    return DrawObject(canvas.object(), canvas.rootPlacement(), kCanvasRect, painter, true);
}

std::vector<Canvas*> UiLayout::FrontToBack() {
    std::vector<Canvas*> overlays;
    std::vector<Canvas*> bound;
    for (Canvas* c : Canvas::All()) {
        if (!c->isRoot() || !c->isActiveAndEnabled()) continue;
        (c->isOverlay() ? overlays : bound).push_back(c);
    }
    // Drawn last = hit first: reverse of the drawing order.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::stable_sort(bound.begin(), bound.end(), [](Canvas* a, Canvas* b) {
        int da = a->drawingCamera()->depth, db = b->drawingCamera()->depth;
        if (da != db) return da < db;
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Canvas*> out(overlays.rbegin(), overlays.rend());
    out.insert(out.end(), bound.rbegin(), bound.rend());
    return out;
}

namespace {
Graphic* Hit(SceneObject* o, const Affine& parent, const Rect& parentArea, Vec2 p, bool isRoot) {
    if (!Live(o)) return nullptr;
    Affine placement = isRoot ? parent : parent * LocalPlacement(o);
    NodeRects rects = RectsOf(o, parentArea, isRoot);
    Rect clip;
    if (!isRoot && ScrollClip(o, placement, rects.rect, clip) && !clip.Contains(p)) {
        // Outside a scroll view's window nothing inside it can be hit; the
        // view itself is not hit either.
        return nullptr;
    }
    const auto& children = o->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* g = Hit(it->get(), placement, rects.area, p, false)) return g;
    }
    Vec2 local;
    if (!placement.InverseApplyXY(p, local) || !rects.rect.Contains(local)) return nullptr;
    const auto& comps = o->components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        if (!(*it)->enabled() || (*it)->isDestroyed()) continue;
        auto* g = ComponentCast<Graphic>(it->get());
        if (g && g->raycastTarget) return g;
    }
    return nullptr;
}
}  // namespace

Graphic* UiLayout::HitTestCanvas(Canvas& canvas, Vec2 canvasPoint) {
    return Hit(canvas.object(), canvas.rootPlacement(), kCanvasRect, canvasPoint, true);
}

Graphic* UiLayout::HitTest(Vec2 screen) {
    for (Canvas* c : FrontToBack()) {
        if (Graphic* g = HitTestCanvas(*c, c->ScreenToCanvas(screen))) return g;
    }
    return nullptr;
}

}  // namespace ph
