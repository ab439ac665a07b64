#include "foundation/sound/PlaySoundDelay.h"

#include "foundation/progress/UserData.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(PlaySoundDelay) {
    type.Field("delay", &PlaySoundDelay::delay);
    type.Field("clip", &PlaySoundDelay::clip);
    type.Operation("PlayDelayedClip", &PlaySoundDelay::PlayDelayedClip);
}

void PlaySoundDelay::OnStart() {
    // A one-shot delayed call in unscaled time: a popup shown while the game
    // is paused (time scale 0) still plays its sound.
    Tweens::DelayedCall(this, delay, [this] { PlayDelayedClip(); });
}

void PlaySoundDelay::PlayDelayedClip() {
    source = object()->GetComponent<AudioSource>();
    AudioSource* player = source.get();
    if (!player) {
        Log::Warning("PlaySoundDelay on \"" + object()->Path() +
                     "\" has no audio source to play on");
        return;
    }
    // It follows the player's sound setting like every other effect.
    player->SetMute(!UserData::soundOn());
    player->SetClip(clip);
    player->Play();
}

}  // namespace ph
