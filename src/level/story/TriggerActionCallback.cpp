/*
 * Invokes an entry's callbacks when the given tag equals its own; the comparison is exact,
 * including upper and lower case.
 */
#include "level/story/TriggerActionCallback.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(TriggerActionCallback) {
    type.Field("tagName", &TriggerActionCallback::tagName);
    type.Field("callback", &TriggerActionCallback::callback);
}

void TriggerActionCallback::DoAction(const std::string& tag) const {
    if (tag == tagName) callback.Invoke();
}

}  // namespace ph
