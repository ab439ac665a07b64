#include "level/state/PinUnderFinger.h"

#include "foundation/camera/CameraMainRef.h"
#include "level/pins/PinController.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace ph {

void PinUnderFinger::Pull(LayerMask pinLayers) {
    if (!Input::WorldPointerHeld()) return;
    const Vec3 world = Input::PointerWorldPosition(10.0f, CameraMainRef::mainCamera.get());
    auto hit = Physics::RayCast(world.xy(), Vec2{0.0f, 0.0f}, 10.0f, pinLayers);
    if (!hit || !hit->object) return;
    PinController* pin = hit->object->GetComponent<PinController>();
    if (!pin && hit->object->parent()) pin = hit->object->parent()->GetComponent<PinController>();
    if (pin) pin->OnMovePin();
}

}  // namespace ph
