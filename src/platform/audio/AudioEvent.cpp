/*
 * Gives each AudioEvent::Kind a fixed lower-case name, with an underscore in "one_shot"; a value
 * outside the enum reads as "play".
 */
#include "platform/audio/AudioEvent.h"

namespace ph {

const char* AudioEventKindName(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::Play:
            return "play";
        case AudioEvent::Kind::OneShot:
            return "one_shot";
        case AudioEvent::Kind::Stop:
            return "stop";
        case AudioEvent::Kind::Mute:
            return "mute";
        case AudioEvent::Kind::Unmute:
            return "unmute";
    }
    return "play";
}

}  // namespace ph
