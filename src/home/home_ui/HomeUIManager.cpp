#include "home/home_ui/HomeUIManager.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(HomeUIManager) {}

}  // namespace ph
