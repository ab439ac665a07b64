/*
 * Registers ContactLog as a component type, with nothing listed in its body.
 */
#include "PhysicsTestKit.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph::test {

PH_REGISTER_COMPONENT(ContactLog) {}

}  // namespace ph::test
