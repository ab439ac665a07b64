#include "foundation/sound/PlaySoundDelay.h"

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(PlaySoundDelay) {
    type.Field("delay", &PlaySoundDelay::delay);
    type.Field("clip", &PlaySoundDelay::clip);
    type.Operation("PlayDelayedClip", &PlaySoundDelay::PlayDelayedClip);
}

void PlaySoundDelay::OnStart() {
    ScheduleCall("PlayDelayedClip", delay);
}

void PlaySoundDelay::PlayDelayedClip() {
    source = object()->GetComponent<AudioSource>();
    AudioSource* player = source.get();
    if (!player) {
        Log::Warning("PlaySoundDelay on \"" + object()->Path() +
                     "\" has no audio source to play on");
        return;
    }
    player->SetClip(clip);
    player->Play();
}

}  // namespace ph
