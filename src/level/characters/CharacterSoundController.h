#pragma once

#include <string>
#include <vector>

#include "level/characters/CharacterSoundConfig.h"
#include "platform/scene/Component.h"

namespace ph {

class AudioSource;

// Plays a character's voice for its animations: the first config whose
// animation name matches, after its delay, on the audio source of the
// character's object (restarting whatever that source played).
class CharacterSoundController : public Component {
  public:
    std::vector<CharacterSoundConfig> characterSoundConfigs;

    // Does nothing when no config names `animation`.
    void PlayAnimationSound(const std::string& animation);

  private:
    AudioSource* Source() const;
};

}  // namespace ph
