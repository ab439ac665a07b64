#include "level/story/TriggerAction.h"

#include "platform/physics/Collider.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/Contact.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(TriggerAction) {
    type.Field("triggerActionCallbacks", &TriggerAction::triggerActionCallbacks);
}

void TriggerAction::OnTriggerEnter(const Contact& contact) {
    const SceneObject* entering = contact.otherCollider ? contact.otherCollider->object() : nullptr;
    if (!entering) return;
    // A copy of the tag: a callback may retag or destroy what entered.
    const std::string tag = entering->tag();
    for (const TriggerActionCallback& entry : triggerActionCallbacks) entry.DoAction(tag);
}

}  // namespace ph
