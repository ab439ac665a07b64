/*
 * Resolves a touching collider to its piece's holder, and tells holders from the objects that
 * frame the level.
 */
#include "level/characters/LevelPieces.h"

#include "level/state/LevelController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace ph {

SceneObject* LevelPieces::HolderOf(const Collider* collider) {
    if (!collider) return nullptr;
    SceneObject* own = collider->object();
    if (!own) return nullptr;
    if (own->GetComponent<RigidBody>()) return own;
    return own->parent() ? own->parent() : own;
}

// Null counts as a frame, so a caller that tests this before hiding something leaves a missing
// object alone.
bool LevelPieces::IsLevelFrame(const SceneObject* object) {
    if (!object) return true;
    if (!object->parent()) return true;
    return object->GetComponent<LevelController>() != nullptr;
}

}  // namespace ph
