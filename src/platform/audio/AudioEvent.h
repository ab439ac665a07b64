#pragma once

#include <string>

#include "platform/audio/AudioBackend.h"

namespace ph {

// One change of what is heard, as the silent backend records it.
struct AudioEvent {
    enum class Kind {
        Play,     // a source started its clip from the start
        OneShot,  // a source played a clip over whatever it plays
        Stop,     // a voice still playing was stopped
        Mute,
        Unmute,
    };

    double time = 0.0;  // unscaled seconds since the engine started
    Kind kind = Kind::Play;
    AudioChannel channel = AudioChannel::Effect;
    std::string clip;    // the clip's asset path
    std::string source;  // the path of the source's object
    bool loop = false;
    VoiceId voice = 0;
};

const char* AudioEventKindName(AudioEvent::Kind kind);  // "play", "one_shot", "stop", ...

}  // namespace ph
