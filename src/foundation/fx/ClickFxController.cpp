/*
 * Moves one persistent object to the pointer when it goes down and restarts the effect beneath it.
 */
#include "foundation/fx/ClickFxController.h"

#include "foundation/camera/CameraMainRef.h"
#include "platform/input/Input.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(ClickFxController) {}

void ClickFxController::OnCreate() {
    if (instance && instance != this) {
        SceneObject::Destroy(object());
        return;
    }
    instance.Register(this);
    // Without a child the handle stays empty, and a press only moves the controller.
    if (object()->childCount() > 0) goFx = object()->GetChild(0);
    SceneObject::KeepAcrossLoads(object());
}

void ClickFxController::OnDestroy(bool) {
    instance.Release(this);
}

void ClickFxController::OnUpdate() {
    if (instance != this || !Input::PointerDown()) return;
    Camera* camera = CameraMainRef::mainCamera.get();
    if (!camera) return;  // a scene without a main camera shows no ripple
    object()->SetPosition(Input::PointerWorldPosition(kDepth, camera));
    if (SceneObject* fx = goFx.get()) {
        // Switching off first makes a still active ripple activate again, which is where TapRipple
        // restarts its tweens.
        fx->SetActive(false);
        fx->SetActive(true);
    }
}

}  // namespace ph
