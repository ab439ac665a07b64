#include "level/state/PinUnderFinger.h"

#include <limits>

#include "foundation/camera/CameraMainRef.h"
#include "level/pins/PinController.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace ph {

namespace {

// A finger that misses every collider on the pin layers may still be on a
// pin's touch target (a finger is much wider than a bar): the pin whose bar
// it is nearest to.
PinController* NearestTouched(Vec2 world, LayerMask pinLayers) {
    PinController* chosen = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (PinController* pin : PinController::Enabled()) {
        const SceneObject* object = pin->object();
        if (!(pinLayers & (1u << object->layer()))) continue;
        const std::optional<float> distance = pin->TouchDistance(world);
        if (distance && *distance < nearest) {
            nearest = *distance;
            chosen = pin;
        }
    }
    return chosen;
}

}  // namespace

void PinUnderFinger::Pull(LayerMask pinLayers) {
    if (!Input::WorldPointerHeld()) return;
    const Vec3 world = Input::PointerWorldPosition(10.0f, CameraMainRef::mainCamera.get());
    PinController* pin = nullptr;
    if (auto hit = Physics::RayCast(world.xy(), Vec2{0.0f, 0.0f}, 10.0f, pinLayers);
        hit && hit->object) {
        pin = hit->object->GetComponent<PinController>();
        if (!pin && hit->object->parent())
            pin = hit->object->parent()->GetComponent<PinController>();
    }
    if (!pin) pin = NearestTouched(world.xy(), pinLayers);
    if (pin) pin->OnMovePin();
}

}  // namespace ph
