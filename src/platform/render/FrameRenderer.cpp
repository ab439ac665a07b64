/*
 * Flattens the loaded scenes into one list of drawables with world placements, then lets each
 * active camera filter that list, add its own canvases, sort and paint. The list is built once per
 * frame, so only culling and sorting repeat per camera. Layout runs before any canvas placement is
 * read or drawn. The painter's space switches along the way: design pixels for backgrounds and
 * overlays, world units for camera contents and debug lines.
 */
#include "platform/render/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace ph {
namespace {

// One thing to paint, with either drawable or canvas set. Canvas entries leave placement and layer
// at their defaults, since neither is read for them.
struct WorldItem {
    WorldDrawable* drawable = nullptr;  // or a canvas
    Canvas* canvas = nullptr;
    Affine placement;
    int order = 0;
    float z = 0;
    int layer = 0;
    int sequence = 0;
};

// Walks depth first, parents before children, multiplying placements on the way down. Stopping at
// an inactive or destroyed object drops its whole subtree, and sequence records the visiting order
// for later ties.
void Collect(SceneObject* object, const Affine& parent, std::vector<WorldItem>& out,
             int& sequence) {
    if (!object->activeSelf() || object->isDestroyed()) return;
    Affine placement =
        parent * Affine::FromTransform(object->localPosition(), object->localRotation(),
                                       object->localScale());
    for (const auto& c : object->components()) {
        if (!c->enabled() || c->isDestroyed()) continue;
        if (ComponentCast<Canvas>(c.get())) return;  // a UI tree draws with its canvas
        if (auto* d = ComponentCast<WorldDrawable>(c.get())) {
            out.push_back({d, nullptr, placement, d->drawSortingOrder(), placement.t.z,
                           object->layer(), sequence++});
        }
    }
    for (const auto& child : object->children()) Collect(child.get(), placement, out, sequence);
}

// Static leaves the switch and shares the final return with any value outside the enum.
Color OutlineColor(OutlineKind kind) {
    switch (kind) {
        case OutlineKind::Dynamic:
            return {1.0f, 0.69f, 0.13f, 1.0f};
        case OutlineKind::Kinematic:
            return {0.3f, 0.64f, 1.0f, 1.0f};
        case OutlineKind::Trigger:
            return {1.0f, 0.35f, 0.78f, 1.0f};
        case OutlineKind::Sleeping:
            return {0.6f, 0.6f, 0.66f, 1.0f};
        case OutlineKind::Static:
            break;
    }
    return {0.22f, 0.88f, 0.48f, 1.0f};
}

// Every collider as lines, coloured by what it is; circles also show a
// spoke to the rim marker, so their turning shows.
void PhysicsOutlines(std::vector<DebugLine>& out) {
    for (const DebugOutline& o : Physics::DebugOutlines()) {
        Color c = OutlineColor(o.kind);
        size_t n = o.points.size();
        // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an outline
        // without points.
        for (size_t i = 0; i + 1 < n; ++i) out.push_back({o.points[i], o.points[i + 1], c});
        // Closing a two-point outline would only draw the same line twice.
        if (o.closed && n > 2) out.push_back({o.points[n - 1], o.points[0], c});
        if (o.isCircle) out.push_back({o.center, o.rimMarker, c});
    }
}

// std::sort may reorder equal items, so the comparison ends on sequence, which is unique within a
// frame and makes the result repeatable.
bool DrawsBefore(const WorldItem& a, const WorldItem& b) {
    if (a.order != b.order) return a.order < b.order;
    bool ac = a.canvas != nullptr, bc = b.canvas != nullptr;
    if (ac != bc) return !ac;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
}

}  // namespace

FrameStats FrameRenderer::Draw(Engine& engine, RenderSurface& surface, bool debugLines) {
    FrameStats stats;
    SDL_Renderer* renderer = surface.renderer();
    if (!renderer) return stats;
    Letterbox box = Letterbox::Fit(surface.pixelWidth(), surface.pixelHeight());
    Affine screenToPixels = box.ScreenToPixelAffine();
    Rect designArea{{0, 0}, {Letterbox::kDesignWidth, Letterbox::kDesignHeight}};

    UiLayout::LayoutAll();

    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    Painter painter(renderer, surface.textures());
    painter.SetSpace(screenToPixels);
    // PushClip turns the rectangle into target pixels using the space set at that moment, so it
    // must follow SetSpace. Later changes of space do not move the clip.
    painter.PushClip(designArea);

    std::vector<WorldItem> world;
    int sequence = 0;
    for (Scene* scene : engine.scenes().loadedScenes()) {
        for (const auto& root : scene->roots())
            Collect(root.get(), Affine::Identity(), world, sequence);
    }

    // A copy, so that sorting leaves the live list in enabling order. The stable sort keeps that
    // order for cameras of equal depth.
    std::vector<Camera*> cameras = Camera::All();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const auto& canvases = Canvas::All();

    std::vector<WorldItem> items;
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->clearBackground) {
            // The previous camera left the painter in its world space, while designArea is in
            // design pixels.
            painter.SetSpace(screenToPixels);
            // Full alpha makes the background cover whatever earlier cameras drew.
            painter.FillRect(designArea, camera->backgroundColor.WithAlpha(1.0f));
        }
        items.clear();
        for (const WorldItem& item : world) {
            // Layer 5 tests bit 32 of the mask. Layers must lie in 0 to 31, as a wider shift is
            // undefined.
            if (camera->cullingMask & (1u << static_cast<unsigned>(item.layer)))
                items.push_back(item);
        }
        for (Canvas* canvas : canvases) {
            if (!canvas->isRoot() || canvas->drawingCamera() != camera) continue;
            WorldItem item;
            item.canvas = canvas;
            item.order = canvas->sortingOrder;
            item.z = canvas->rootPlacement().t.z;
            // Numbering continues after the world items, so canvases equal in order and z keep
            // their order in the list.
            item.sequence = sequence++;
            items.push_back(item);
        }
        std::sort(items.begin(), items.end(), DrawsBefore);
        // The right-hand factor applies first: world to design pixels, then design to target
        // pixels.
        painter.SetSpace(screenToPixels * camera->WorldToScreenAffine());
        for (WorldItem& item : items) {
            if (item.canvas) {
                stats.uiGraphics += UiLayout::Draw(*item.canvas, painter);
            } else {
                item.drawable->DrawWorld(painter, item.placement);
                ++stats.sprites;
            }
        }
    }

    std::vector<Canvas*> overlays;
    for (Canvas* canvas : canvases) {
        if (canvas->isRoot() && canvas->isOverlay()) overlays.push_back(canvas);
    }
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    painter.SetSpace(screenToPixels);
    for (Canvas* canvas : overlays) stats.uiGraphics += UiLayout::Draw(*canvas, painter);

    if (debugLines) {
        if (Camera* main = Camera::Main()) {
            std::vector<DebugLine> lines;
            PhysicsOutlines(lines);
            DebugDraw::Collect(lines);
            painter.SetSpace(screenToPixels * main->WorldToScreenAffine());
            // DrawLine applies the width after the transform, so lines stay 2 target pixels thick
            // at any camera size.
            for (const DebugLine& line : lines) painter.DrawLine(line.a, line.b, line.color, 2.0f);
        }
    }

    painter.PopClip();
    stats.drawCalls = painter.drawCalls();
    stats.triangles = painter.triangles();
    surface.textures().Sweep();
    stats.textures = surface.textures().size();
    return stats;
}

}  // namespace ph
