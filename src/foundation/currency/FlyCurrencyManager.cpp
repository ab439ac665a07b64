/*
 * Keeps one coin effect reachable through a static instance and plays it on request.
 */
#include "foundation/currency/FlyCurrencyManager.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(FlyCurrencyManager) {
    type.Field("flyCurrency", &FlyCurrencyManager::flyCurrency);
    type.Operation("ShowFlyCurrency", &FlyCurrencyManager::ShowFlyCurrency);
}

void FlyCurrencyManager::OnCreate() {
    if (instance && instance != this) {
        // Returning before Register leaves the first manager's registration in place.
        SceneObject::Destroy(object());
        return;
    }
    instance.Register(this);
    SceneObject::KeepAcrossLoads(object());
}

void FlyCurrencyManager::OnDestroy(bool) {
    // Runs for a rejected duplicate too, which was never registered.
    instance.Release(this);
}

void FlyCurrencyManager::ShowFlyCurrency() {
    if (FlyCurrency* fly = flyCurrency.get()) fly->Show();
}

}  // namespace ph
