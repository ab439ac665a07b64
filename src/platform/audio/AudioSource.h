#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace ph {

// A player of sound on an object: its own clip (played from the start, looping
// or not) and any number of one-shots over it. A source sounds only while it
// is enabled and its object is active: disabling it stops everything it
// plays, and enabling it again does not resume (call Play).
//
// The fields are the authored starting values; at run time change the mute
// and volume through SetMute and SetVolume so sounds already playing follow.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    AudioChannel channel = AudioChannel::Effect;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool mute = false;

    // Plays `clip` from its start, stopping the source's own clip first (its
    // one-shots go on). Does nothing while the source is off or has no clip.
    void Play();
    // Plays `oneShotClip` once, overlapping whatever the source plays.
    void PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale = 1.0f);
    // Stops the source's clip and its one-shots.
    void Stop();
    // A different clip stops the one playing; play it with Play.
    void SetClip(const AudioClipRef& newClip);
    void SetMute(bool muted);
    void SetVolume(float newVolume);
    // The source's own clip is playing (one-shots not counted).
    bool isPlaying() const;
    int playingOneShots() const;

    void OnDisable() override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    VoiceRequest Request(const AudioClipRef& what, float volumeScale, bool oneShot) const;
    void StopVoices();

    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
    std::vector<float> oneShotScales_;
};

}  // namespace ph
