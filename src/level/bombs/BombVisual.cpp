/*
 * Registers the marker component with an empty body, having no fields.
 */
#include "level/bombs/BombVisual.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(BombVisual) {}

}  // namespace ph
