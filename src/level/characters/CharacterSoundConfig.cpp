/*
 * Registers the sound record's fields with the reflection system, under the same names as the
 * members.
 */
#include "level/characters/CharacterSoundConfig.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(CharacterSoundConfig) {
    type.Field("delay", &CharacterSoundConfig::delay);
    type.Field("clip", &CharacterSoundConfig::clip);
    type.Field("animation", &CharacterSoundConfig::animation);
}

}  // namespace ph
