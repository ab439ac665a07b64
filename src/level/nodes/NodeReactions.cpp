/*
 * Applies the element rules when two bodies collide, choosing by the tags of the two holders. Each
 * node changes or reports only itself as lost, so a fire and water contact is settled by two
 * calls, one from each side. Two flags, waterSpent_ here and isDestroyed on the node, keep several
 * contacts from counting one loss twice.
 */
#include "level/nodes/NodeReactions.h"

#include <string>

#include "level/nodes/FxFactory.h"
#include "level/nodes/NodeBallController.h"
#include "level/state/LevelController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/Contact.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

constexpr const char* kTagFire = "Fire";
constexpr const char* kTagHotCoal = "HotCoal";
constexpr const char* kTagWater = "Water";
constexpr const char* kTagBlackCoal = "BlackCoal";
constexpr const char* kBlackCoalTemplate = "NodeBlackCoal";

bool IsBurning(const SceneObject* holder) {
    return holder && (holder->CompareTag(kTagFire) || holder->CompareTag(kTagHotCoal));
}

}  // namespace

void NodeReactions::OnCollision(NodeBallController& node, const Contact& contact) {
    SceneObject* own = node.holder();
    SceneObject* other = contact.otherObject;
    if (!own || !other) return;
    if (IsBurning(own)) {
        if (other->CompareTag(kTagBlackCoal)) {
            SpawnBlackCoal(node, contact, false);
        } else if (other->CompareTag(kTagWater)) {
            // The water is destroyed from this side, but its loss is reported only by the drop's
            // own call, in the branch below.
            SpawnBlackCoal(node, contact, true);
        }
        return;
    }
    if (own->CompareTag(kTagWater) && (IsBurning(other) || other->CompareTag(kTagBlackCoal))) {
        // A drop that touches two burning pieces in one step is one drop
        // lost, not two.
        if (waterSpent_) return;
        waterSpent_ = true;
        node.CheckLose();
        SceneObject::Destroy(own);
    }
}

void NodeReactions::SpawnBlackCoal(NodeBallController& node, const Contact& collision,
                                   bool destroyTarget) {
    // The hiss is asked for even by a node that has already turned; the
    // level's lock-out keeps it to one.
    if (LevelController* level = LevelController::instance.get()) level->PlaySoundFireWater();
    // A fire touching two drops makes one coal. The second drop is not destroyed here but by its
    // own rule.
    if (node.isDestroyed) return;
    SceneObject* own = node.holder();
    // Place and parent are read before the holder is destroyed, so the coal appears at the same
    // spot under the same parent.
    const Vec3 where = own->position();
    SceneObject* frame = own->parent();
    SceneObject::Destroy(own);
    std::string error;
    if (const SceneObject* coal = AssetDatabase::Get().LoadTemplate(kBlackCoalTemplate, &error)) {
        SceneObject::Instantiate(coal, where, coal->rotation(), frame);
    } else {
        Log::Error("NodeBallController: \"NodeBlackCoal\" cannot be loaded: " + error);
    }
    // Set before CheckLose, whose callbacks could lead back here; a repeated call then stops at
    // the check above. A failed template load still counts as a loss.
    node.isDestroyed = true;
    node.CheckLose();
    SceneObject* other = collision.otherObject;
    if (FxFactory* fx = FxFactory::Instance(); fx && other) {
        const Vec3 at = other->position();
        fx->SpawnFx(fx->fx_waterFire.get(), {at.x, at.y});
    }
    // Comes last because the effect above needs the other body's position.
    if (destroyTarget && other) SceneObject::Destroy(other);
}

}  // namespace ph
