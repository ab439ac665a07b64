/*
 * Exposes the four fields of a pool entry to reflection, the string names tying authored data to
 * the members.
 */
#include "foundation/pools/ObjectPoolItems.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(ObjectPoolItems) {
    type.Field("name", &ObjectPoolItems::name);
    type.Field("poolAmount", &ObjectPoolItems::poolAmount);
    type.Field("poolObject", &ObjectPoolItems::poolObject);
    type.Field("shouldExpand", &ObjectPoolItems::shouldExpand);
}

}  // namespace ph
