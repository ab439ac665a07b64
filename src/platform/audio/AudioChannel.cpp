/*
 * Gives each AudioChannel value a fixed lower-case name; a value outside the enum reads as
 * "effect".
 */
#include "platform/audio/AudioChannel.h"

namespace ph {

const char* AudioChannelName(AudioChannel channel) {
    switch (channel) {
        case AudioChannel::Effect:
            return "effect";
        case AudioChannel::Music:
            return "music";
        case AudioChannel::Voice:
            return "voice";
    }
    return "effect";
}

}  // namespace ph
