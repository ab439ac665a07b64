#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"

namespace ph {

// One sound playing (or asked to play): a clip started by a source.
using VoiceId = unsigned long long;  // 0 is "no voice"

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    AudioChannel channel = AudioChannel::Effect;
    bool loop = false;
    bool oneShot = false;  // overlaps the source's other sounds
    float volume = 1.0f;   // 0..1
    bool muted = false;
    std::string source;  // the path of the source's object, for recordings and messages
};

// Where voices go: the sound device, or nowhere (with a record of what would
// have played). Every call comes from the main thread; `now` is the engine's
// unscaled time in seconds, which sound follows whatever the time scale.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Gets a clip ready to start without a pause: it is decoded (or a long
    // one's stream opened) before its first play, by PreloadNext, and at once
    // if it plays sooner. Nothing to do for a backend that does not decode.
    virtual void Preload(const AudioClip& clip) { (void)clip; }
    // Gets the next clip waiting from Preload ready; the engine calls it once
    // a frame, so preloads spread over frames instead of holding one up.
    virtual void PreloadNext() {}
    // Starts a voice at the start of its clip; 0 when it cannot play.
    virtual VoiceId Start(const VoiceRequest& request, double now) = 0;
    // Stopping a voice that has finished (or is unknown) does nothing.
    virtual void Stop(VoiceId voice, double now) = 0;
    virtual void SetMuted(VoiceId voice, bool muted, double now) = 0;
    virtual void SetVolume(VoiceId voice, float volume, double now) = 0;
    // A looping voice plays until stopped; any other until its clip ends.
    virtual bool IsPlaying(VoiceId voice, double now) const = 0;
    virtual void StopAll(double now) = 0;
};

}  // namespace ph
