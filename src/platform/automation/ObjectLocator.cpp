/*
 * Turns a name into a scene object, and an object into the screen point where a tap should land.
 * The point comes from the first source that applies: the UI rectangle, then the collider bounds,
 * then the position; the last two pass through the main camera.
 */
#include "platform/automation/ObjectLocator.h"

#include <algorithm>

#include "platform/core/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace ph {
namespace {
bool IsPath(std::string_view nameOrPath) {
    return nameOrPath.find('/') != std::string_view::npos;
}
}  // namespace

SceneObject* ObjectLocator::Find(std::string_view nameOrPath) {
    SceneManager& scenes = SceneManager::Get();
    if (IsPath(nameOrPath)) {
        SceneObject* o = scenes.FindPath(nameOrPath);
        return o && !o->isDestroyed() ? o : nullptr;
    }
    if (SceneObject* active = scenes.Find(nameOrPath, false)) return active;
    return scenes.Find(nameOrPath, true);
}

bool ObjectLocator::IsActive(std::string_view nameOrPath) {
    SceneObject* o = Find(nameOrPath);
    return o && o->activeInHierarchy();
}

std::optional<Rect> ObjectLocator::ColliderBounds(const SceneObject& object) {
    if (object.GetComponent<Collider>() == nullptr) return std::nullopt;
    // Stays empty when the object has a collider but physics lists no outline for it; ScreenPoint
    // then falls back to the object's position.
    std::optional<Rect> bounds;
    auto grow = [&bounds](Vec2 p) {
        if (!bounds) {
            // The first point seeds the rectangle. Growing from a zero rectangle would always pull
            // the world origin into the bounds.
            bounds = Rect(p, p);
            return;
        }
        bounds->min = {std::min(bounds->min.x, p.x), std::min(bounds->min.y, p.y)};
        bounds->max = {std::max(bounds->max.x, p.x), std::max(bounds->max.y, p.y)};
    };
    for (const DebugOutline& outline : Physics::DebugOutlines()) {
        if (!outline.collider || outline.collider->object() != &object) continue;
        if (outline.isCircle) {
            // Two opposite corners are enough for a circle: centre (3, 2) with radius 1 adds (2,
            // 1) and (4, 3), so the bounds' centre is (3, 2) again.
            grow(outline.center - Vec2(outline.radius, outline.radius));
            grow(outline.center + Vec2(outline.radius, outline.radius));
            continue;
        }
        for (Vec2 p : outline.points) grow(p);
    }
    return bounds;
}

Vec2 ObjectLocator::WorldToScreen(Vec2 world) {
    Camera* camera = Camera::Main();
    return camera ? camera->WorldToScreen(Vec3(world, 0.0f)).xy() : world;
}

Vec2 ObjectLocator::ScreenPoint(const SceneObject& object) {
    // Tested first because a UI rectangle gives its screen centre directly, without the camera
    // projection that world points need.
    if (UiRect* rect = object.GetComponent<UiRect>()) return rect->ScreenCenter();
    if (std::optional<Rect> bounds = ColliderBounds(object)) return WorldToScreen(bounds->center());
    return WorldToScreen(object.position().xy());
}

}  // namespace ph
