/*
 * Copies effect templates into the scene on request and, when given a lifetime, removes the copy
 * after that delay.
 */
#include "level/nodes/FxFactory.h"

#include "platform/core/Quat.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(FxFactory) {
    type.Field("fx_bomb", &FxFactory::fx_bomb);
    type.Field("fx_itemContainer", &FxFactory::fx_itemContainer);
    type.Field("fx_waterFire", &FxFactory::fx_waterFire);
    type.Field("fx_unlockItem", &FxFactory::fx_unlockItem);
    type.Field("fx_coin", &FxFactory::fx_coin);
    type.Field("fx_pin", &FxFactory::fx_pin);
}

SceneObject* FxFactory::SpawnFx(const SceneObject* fx, Vec2 position, SceneObject* parent,
                                float lifetime) {
    if (!fx) return nullptr;
    SceneObject* copy =
        SceneObject::Instantiate(fx, Vec3{position.x, position.y, 0.0f}, fx->rotation(), parent);
    if (copy && lifetime > 0.0f) {
        // The copy may already be gone when the delay ends, for instance if it destroys itself, so
        // the call holds a handle and does nothing once that is empty. A lifetime of 0 or less
        // schedules no removal.
        Handle<SceneObject> spawned(copy);
        Tweens::DelayedCall(lifetime, [spawned] {
            if (SceneObject* o = spawned.get()) SceneObject::Destroy(o);
        });
    }
    return copy;
}

}  // namespace ph
