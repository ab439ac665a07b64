/*
 * Answers Box2D from the layer kept in each collider, not its object's current one; fixtures
 * without a collider pass.
 */
#include "platform/physics/LayerFilter.h"

#include "platform/physics/Collider.h"
#include "platform/physics/FixtureLinks.h"

namespace ph {

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return matrix_.Collides(ca->layer_, cb->layer_);
}

}  // namespace ph
