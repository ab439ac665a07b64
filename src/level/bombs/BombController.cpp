/*
 * Ties a bomb to the end-of-level callbacks. The first enable adds a listener to the current
 * screen's actionEnd, the listener freezes the bomb, and destruction takes it off the list again.
 */
#include "level/bombs/BombController.h"

#include "level/bombs/BombVisual.h"
#include "level/screen/LevelScreen.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(BombController) {
    type.Field("bombVisual", &BombController::bombVisual);
    type.Field("goEffect", &BombController::goEffect);
    type.Operation("DeactiveBomb", &BombController::DeactiveBomb);
}

void BombController::OnEnable() {
    // A second enable would add a second listener and overwrite the handle needed to remove the
    // first.
    if (armed_) return;
    armed_ = true;
    LevelScreen* ui = LevelScreen::Current();
    if (!ui) return;
    Handle<BombController> self(this);
    freeze_ = ui->actionEnd.Add([self] {
        if (BombController* bomb = self.get()) bomb->DeactiveBomb();
    });
}

void BombController::OnDestroy(bool sceneUnloading) {
    (void)sceneUnloading;
    if (LevelScreen* ui = LevelScreen::Current(); ui && freeze_) ui->actionEnd.Remove(freeze_);
    freeze_.reset();
}

void BombController::DeactiveBomb() {
    // BombCheck ignores contacts once this is set, so the child trigger stays in place but no
    // longer fires.
    frozen_ = true;
    if (RigidBody* body = object()->GetComponent<RigidBody>()) SceneObject::Destroy(body);
    if (CircleCollider* circle = object()->GetComponent<CircleCollider>()) {
        SceneObject::Destroy(circle);
    }
}

}  // namespace ph
