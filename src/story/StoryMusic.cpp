/*
 * Sets the mute flag on the sound manager's music source, and does nothing when the manager or the
 * source is absent.
 */
#include "story/StoryMusic.h"

#include "foundation/sound/SoundManager.h"
#include "platform/audio/AudioSource.h"

namespace ph {

void StoryMusic::Mute(bool mute) {
    SoundManager* sound = SoundManager::instance;
    AudioSource* music = sound ? sound->audioSourceMusic.get() : nullptr;
    if (music) music->SetMute(mute);
}

}  // namespace ph
