#include "foundation/sound/CanvasApplySoundClick.h"

#include "foundation/sound/SoundManager.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(CanvasApplySoundClick) {}

void CanvasApplySoundClick::OnStart() {
    // (buttons are wired once the UI exists)
}

}  // namespace ph
