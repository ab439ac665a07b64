#pragma once

#include "foundation/scene_flow/SceneSingleton.h"
#include "platform/core/Vec2.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// The level's shared maker of visual effects: the effect templates, set in the
// play scene, and SpawnFx, which copies one where it is needed. One per scene,
// reached as FxFactory::Instance().
class FxFactory : public SceneSingleton<FxFactory> {
  public:
    Handle<SceneObject> fx_bomb;           // not used by code
    Handle<SceneObject> fx_itemContainer;  // a piece taken in; a room piece vanishing
    Handle<SceneObject> fx_waterFire;      // fire meeting water or black coal
    Handle<SceneObject> fx_unlockItem;     // a room piece caught; a skin reward appearing
    Handle<SceneObject> fx_coin;           // a coin taken in (flies to the coin counter)
    Handle<SceneObject> fx_pin;            // not used by code

    // A copy of `fx` under `parent` (the scene's top level when null) at the
    // world point (x, y, 0). With `lifetime` above 0 the copy is destroyed
    // that many seconds later. Null when `fx` is empty.
    SceneObject* SpawnFx(const SceneObject* fx, Vec2 position, SceneObject* parent = nullptr,
                         float lifetime = 0.0f);
};

}  // namespace ph
