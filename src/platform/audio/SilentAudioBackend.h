#pragma once

#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioEvent.h"

namespace ph {

// Plays nothing and records everything: each start, stop and mute with its
// time. Headless runs, tests and the automation driver hear the game through
// this record (its newest 100000 events). Voices end when their clip's length
// has passed.
class SilentAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }

    VoiceId Start(const VoiceRequest& request, double now) override;
    void Stop(VoiceId voice, double now) override;
    void SetMuted(VoiceId voice, bool muted, double now) override;
    void SetVolume(VoiceId voice, float volume, double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void StopAll(double now) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> Take();  // the events so far, clearing the record
    void Clear() { events_.clear(); }

  private:
    struct Voice {
        VoiceRequest request;
        double started = 0.0;
    };
    void Record(AudioEvent::Kind kind, VoiceId id, const Voice& voice, double now);
    void Forget(double now);

    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<AudioEvent> events_;
    VoiceId nextVoice_ = 1;
};

}  // namespace ph
