/*
 * Hands its own object to the sound manager at start; without a manager it does nothing.
 */
#include "foundation/sound/CanvasApplySoundClick.h"

#include "foundation/sound/SoundManager.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(CanvasApplySoundClick) {}

void CanvasApplySoundClick::OnStart() {
    if (SoundManager::instance) SoundManager::instance->AddSoundForButtons(object());
}

}  // namespace ph
