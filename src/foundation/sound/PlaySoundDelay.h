#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

// Plays `clip` on the audio source of its own object `delay` seconds (scaled
// game time) after the object first starts: a popup's jingle, a panel's whoosh.
class PlaySoundDelay : public Component {
  public:
    float delay = 0.0f;
    AudioClipRef clip;
    Handle<AudioSource> source;  // found on the object when it plays

    void OnStart() override;
    // The delayed call itself.
    void PlayDelayedClip();
};

}  // namespace ph
