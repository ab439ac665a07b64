#include "story/FinishSceneController.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(FinishSceneController) {}

}  // namespace ph
