/*
 * Fills two statics: the camera on this object at creation, then the coin counter's position at
 * start, if one is set.
 */
#include "foundation/camera/CameraMainRef.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(CameraMainRef) {
    type.Field("targetCoin", &CameraMainRef::targetCoin);
}

void CameraMainRef::OnCreate() {
    mainCamera = object()->GetComponent<Camera>();
}

void CameraMainRef::OnStart() {
    if (SceneObject* coin = targetCoin.get()) targetCoinPosition = coin->position().xy();
}

}  // namespace ph
