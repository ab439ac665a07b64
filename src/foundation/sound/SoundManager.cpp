/*
 * Plays effects and music by index from two authored clip lists, through one audio source for
 * each. The first manager created registers itself, survives scene loads and receives the sound
 * and music switches; OnCreate sets this up and OnStart then preloads the clips and applies the
 * saved settings. A switch is stored as the enabled state of its source, so the play methods test
 * that state instead of reading the settings again.
 */
#include "foundation/sound/SoundManager.h"

#include <functional>
#include <memory>

#include "foundation/progress/SettingsListeners.h"
#include "foundation/progress/UserData.h"
#include "foundation/sound/SoundIndex.h"
#include "platform/audio/AudioSystem.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace ph {

PH_REGISTER_COMPONENT(SoundManager) {
    type.Field("listAudios", &SoundManager::listAudios);
    type.Field("listMusics", &SoundManager::listMusics);
    type.Field("audioSource", &SoundManager::audioSource);
    type.Field("audioSourceMusic", &SoundManager::audioSourceMusic);
    type.Operation("PlaySound", &SoundManager::PlaySound);
    type.Operation("PlayMusic", &SoundManager::PlayMusic);
    type.Operation("SettingSound", &SoundManager::SettingSound);
    type.Operation("SettingMusic", &SoundManager::SettingMusic);
}

namespace {
// Two clip references name the same clip: the same asset path (a clip loaded
// again after the asset cache was cleared is still the same clip), or both none.
bool SameClip(const AudioClipRef& a, const AudioClipRef& b) {
    // If either reference is empty, they match only when both are. Past this line both are set, so
    // their names can be read.
    if (!a || !b) return !a && !b;
    return a.get() == b.get() || a->name() == b->name();
}
}  // namespace

void SoundManager::OnCreate() {
    // A second manager leaves before it registers or installs anything, so the setting callbacks
    // and the click handler still lead to the first one.
    if (instance && instance != this) {
        SceneObject::Destroy(object());
        return;
    }
    instance.Register(this);
    // The click handler holds a handle, not a raw pointer, because buttons keep the handler and
    // may outlive the manager; a tap after that does nothing.
    Handle<SoundManager> self(this);
    soundClickAction = std::make_shared<const std::function<void()>>([self] {
        if (SoundManager* manager = self.get()) manager->PlaySound(SoundEffect::click);
    });
    SettingsListeners::SetSound([](bool on) {
        if (instance) instance->SettingSound(on);
    });
    SettingsListeners::SetMusic([](bool on) {
        if (instance) instance->SettingMusic(on);
    });
    SceneObject::KeepAcrossLoads(object());
}

void SoundManager::OnStart() {
    if (instance != this) return;
    // Every clip is made ready now, at start-up, so no later PlayMusic pauses a frame.
    if (AudioSystem* audio = AudioSystem::Current()) {
        // The braces hold pointers to the two lists, so neither vector is copied for the loop.
        for (const auto* list : {&listAudios, &listMusics}) {
            for (const AudioClipRef& clip : *list) {
                if (clip) audio->backend().Preload(*clip.get());
            }
        }
    }
    SettingSound(UserData::soundOn());
    // The music source is switched directly because SettingMusic would also call Play, and
    // start-up should only apply the setting.
    if (AudioSource* music = audioSourceMusic.get()) music->SetEnabled(UserData::musicOn());
}

void SoundManager::OnDestroy(bool) {
    // Without this check, destroying a duplicate would clear the setting callbacks that the
    // registered manager still needs.
    if (instance != this) return;
    instance.Release(this);
    SettingsListeners::SetSound({});
    SettingsListeners::SetMusic({});
}

void SoundManager::PlaySound(int index) {
    AudioSource* effects = audioSource.get();
    // A disabled source is how sound off looks here, since SettingSound switches the component
    // itself.
    if (!effects || !effects->isActiveAndEnabled()) return;
    if (!InRange(listAudios, index)) return;
    const AudioClipRef& clip = listAudios[static_cast<size_t>(index)];
    if (clip) effects->PlayOneShot(clip);
}

// All checks come before Stop, so a bad index or an empty entry leaves the current music playing.
// With five entries, index 5 returns early and index 4 restarts the source with the last clip.
void SoundManager::PlayMusic(int index) {
    AudioSource* music = audioSourceMusic.get();
    if (!music || !music->isActiveAndEnabled()) return;
    if (!InRange(listMusics, index)) return;
    const AudioClipRef& clip = listMusics[static_cast<size_t>(index)];
    if (!clip) return;
    music->Stop();
    music->SetClip(clip);
    music->Play();
}

// Music off and an index out of range answer true, in line with the early returns of PlayMusic. An
// empty entry within range is still compared, and matches only a source that has no clip.
bool SoundManager::IsSameMusic(int index) const {
    AudioSource* music = audioSourceMusic.get();
    if (!music || !music->isActiveAndEnabled()) return true;
    if (!InRange(listMusics, index)) return true;
    return SameClip(music->clip, listMusics[static_cast<size_t>(index)]);
}

void SoundManager::SettingSound(bool soundOn) {
    // When no effects source was assigned, one is looked up on the manager's own object and kept
    // for later calls. The music source has no such fallback.
    if (!audioSource && object()) audioSource = object()->GetComponent<AudioSource>();
    if (AudioSource* effects = audioSource.get()) effects->SetEnabled(soundOn);
}

void SoundManager::SettingMusic(bool musicOn) {
    AudioSource* music = audioSourceMusic.get();
    if (!music) return;
    music->SetEnabled(musicOn);
    // Switching on starts the clip the source holds; after switching off the source is disabled,
    // so Play is skipped.
    if (music->isActiveAndEnabled()) music->Play();
}

void SoundManager::AddSoundForButtons(SceneObject* target) {
    if (!target) return;
    for (Button* button : target->GetComponentsInChildren<Button>(true)) AddSoundForButton(button);
}

void SoundManager::AddSoundForButton(Button* button) {
    if (!button || !soundClickAction) return;
    button->onTap.Remove(soundClickAction);
    button->onTap.Add(soundClickAction);
}

}  // namespace ph
