/*
 * Registers PoolIdentify without reflected fields; Pool::Create sets its link at run time.
 */
#include "foundation/pools/PoolIdentify.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(PoolIdentify) {}

}  // namespace ph
