#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace ph {

// A sound a character plays when it starts an animation (matched by name),
// `delay` seconds after the start.
struct CharacterSoundConfig {
    float delay = 0.0f;
    AudioClipRef clip;
    std::string animation;
};

}  // namespace ph
