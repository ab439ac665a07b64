/*
 * Turns an animation name into a delayed voice line on the character's own audio source. The
 * config is chosen at once, but the source and the sound setting are read when the delay ends, so
 * a change made in between counts.
 */
#include "level/characters/CharacterSoundController.h"

#include "foundation/progress/UserData.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(CharacterSoundController) {
    type.Field("characterSoundConfigs", &CharacterSoundController::characterSoundConfigs);
    type.Operation("PlayAnimationSound", &CharacterSoundController::PlayAnimationSound);
}

AudioSource* CharacterSoundController::Source() const {
    return object()->GetComponent<AudioSource>();
}

void CharacterSoundController::PlayAnimationSound(const std::string& animation) {
    const CharacterSoundConfig* found = nullptr;
    for (const CharacterSoundConfig& config : characterSoundConfigs) {
        // If two configs name the same animation, the later one is never reached.
        if (config.animation == animation) {
            found = &config;
            break;
        }
    }
    if (!found) return;
    // The clip is copied so that the delayed call does not depend on the config list staying
    // unchanged.
    AudioClipRef clip = found->clip;
    Tweens::DelayedCall(this, found->delay, [this, clip] {
        AudioSource* source = Source();
        if (!source) return;
        // One voice per character: a new line cuts the one it was saying.
        source->Stop();
        // Voices follow the player's sound setting like every other effect.
        source->SetMute(!UserData::soundOn());
        source->SetClip(clip);
        source->Play();
    });
}

}  // namespace ph
