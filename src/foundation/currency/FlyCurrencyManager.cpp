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
        SceneObject::Destroy(object());
        return;
    }
    instance = this;
    SceneObject::KeepAcrossLoads(object());
}

void FlyCurrencyManager::OnDestroy(bool) {
    if (instance == this) instance = nullptr;
}

void FlyCurrencyManager::ShowFlyCurrency() {
    if (FlyCurrency* fly = flyCurrency.get()) fly->Show();
}

}  // namespace ph
