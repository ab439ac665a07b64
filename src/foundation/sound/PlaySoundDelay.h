#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

// Plays `clip` on the audio source of its own object `delay` seconds (real,
// unscaled time) after the object first starts: a popup's pop, a panel's whoosh.
class PlaySoundDelay : public Component {
  public:
    float delay = 0.0f;
    AudioClipRef clip;
    Handle<AudioSource> source;  // found on the object when it plays

    void OnStart() override;
    // The delayed call itself (skipped if the component is gone by then).
    void PlayDelayedClip();
};

}  // namespace ph
