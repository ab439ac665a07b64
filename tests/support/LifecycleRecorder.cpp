/*
 * Registers the recorder's fields and its operation by name, and appends every note to one journal
 * shared by all recorders, so entries from different objects keep the order of their calls.
 */
#include "support/LifecycleRecorder.h"

#include "platform/app/Time.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph::test {

PH_REGISTER_COMPONENT(LifecycleRecorder) {
    type.Field("label", &LifecycleRecorder::label);
    type.Field("buddy", &LifecycleRecorder::buddy);
    type.Operation("Ping", &LifecycleRecorder::Ping);
}

std::vector<std::string>& LifecycleRecorder::Journal() {
    // Created on the first call and kept until the process ends. Entries carry over between tests
    // unless a caller clears them through the returned reference.
    static std::vector<std::string> journal;
    return journal;
}

void LifecycleRecorder::Ping() {
    ++pings;
    Note("ping");
}

void LifecycleRecorder::Note(const char* hook) {
    Journal().push_back(label + "." + hook);
}

}  // namespace ph::test
