#include "story/CutSceneController.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(CutSceneController) {}

}  // namespace ph
