#pragma once

#include <vector>

#include "foundation/scene_flow/SceneInstance.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;
class SceneObject;

// The one player of the game's music and sound effects, kept across scene
// loads. Effects and music are addressed by their index in the two clip
// lists; SoundEffect and MusicTrack (SoundIndex.h) name every index:
//   effects: 0 click, 1 coin, 2 item, 3 bomb, 4 fire meets water, 5 campfire,
//            6 blocked pin, 7 pin pulled
//   music:   0 cut scenes, 1 home, 2 levels below 26, 3 skin popup and room,
//            4 levels from 26 and finish scenes
// The first manager stays for the whole run; a manager in a later scene
// destroys itself, so the first one's clips stay in use.
class SoundManager : public Component {
  public:
    std::vector<AudioClipRef> listAudios;
    std::vector<AudioClipRef> listMusics;
    Handle<AudioSource> audioSource;       // effects; enabled exactly when sound is on
    Handle<AudioSource> audioSourceMusic;  // music; enabled exactly when music is on

    static inline SceneInstance<SoundManager> instance;
    // Plays effect 0; the handler every button of a screen gets.
    CallbackList::Callable soundClickAction;

    // Effect `index` once, over any effect already playing. Silent with sound
    // off; an index without a clip is ignored.
    void PlaySound(int index);
    // Music `index` from its start. With music off nothing changes, not even
    // the clip, so turning music on again resumes the clip last set.
    void PlayMusic(int index);
    // True when the music player plays (or would play) music `index`; also
    // true when music is off or `index` is out of range.
    bool IsSameMusic(int index) const;
    void SettingSound(bool soundOn);
    void SettingMusic(bool musicOn);
    // Gives every button under `target` (itself included), shown or hidden,
    // the click sound.
    void AddSoundForButtons(SceneObject* target);
    // Gives `button` the click sound, never twice: the handler is taken off
    // its tap listeners and added again.
    void AddSoundForButton(Button* button);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    static bool InRange(const std::vector<AudioClipRef>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size());
    }
};

}  // namespace ph
