/*
 * Keeps the list of enabled canvases and converts points between screen and canvas space. Enabling
 * and disabling maintain the list that All() exposes. Both conversions depend on drawingCamera():
 * without a usable camera they return the point unchanged.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace ph {
namespace {
// The pointers are not owned: OnDisable must run before a canvas is freed, or a dangling entry
// remains.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

PH_REGISTER_COMPONENT(Canvas) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("camera", &Canvas::camera);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("planeDistance", &Canvas::planeDistance);
}

const std::vector<Canvas*>& Canvas::All() {
    return Enabled();
}

// Settles the whole tree before any component below reads a local position.
void Canvas::OnCreate() {
    UiLayout::SyncTree(object());
}

void Canvas::OnEnable() {
    UiLayout::Invalidate();
    auto& all = Enabled();
    // The search keeps a canvas from being listed twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Canvas::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::SetCamera(Camera* c) {
    camera = c;
}

Camera* Canvas::drawingCamera() const {
    if (renderMode != CanvasMode::Camera) return nullptr;
    Camera* c = camera.get();
    // A disabled or inactive camera counts as none, so the canvas becomes an overlay until it
    // returns.
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

bool Canvas::isRoot() const {
    // Starts at the parent, so the canvas never finds itself; disabled canvases above are passed
    // over.
    for (SceneObject* o = object() ? object()->parent() : nullptr; o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    Camera* c = drawingCamera();
    return c ? c->ScreenToWorld(screen) : screen;
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Camera* c = drawingCamera();
    return c ? c->WorldToScreen(Vec3(p, 0.0f)).xy() : p;
}

}  // namespace ph
