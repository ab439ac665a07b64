/*
 * Turns a source's fields into voices on the current engine's backend and keeps their ids so that
 * later calls can reach them. Play holds one id in voice_ and PlayOneShot a list of them; muting,
 * volume changes and stopping go through both. An id can outlive its sound, so the backend is
 * asked whether it still plays. With no current AudioSystem nothing sounds, but SetMute and
 * SetVolume still store their field for later starts.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(AudioSource) {
    type.Field("clip", &AudioSource::clip);
    type.Field("channel", &AudioSource::channel);
    type.Field("volume", &AudioSource::volume);
    type.Field("loop", &AudioSource::loop);
    type.Field("mute", &AudioSource::mute);
    type.Operation("Play", &AudioSource::Play);
    type.Operation("Stop", &AudioSource::Stop);
    type.Operation("SetMute", &AudioSource::SetMute);
}

// A one-shot ignores `loop`, or it would go on until stopped. The scaled volume is clamped: 0.8 at
// scale 0.5 gives 0.4, at scale 2 it gives 1.
VoiceRequest AudioSource::Request(const AudioClipRef& what, float volumeScale, bool oneShot) const {
    VoiceRequest r;
    r.clip = what.shared();
    r.channel = channel;
    r.loop = oneShot ? false : loop;
    r.oneShot = oneShot;
    r.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    r.muted = mute;
    r.source = object() ? object()->Path() : std::string();
    return r;
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !isActiveAndEnabled()) return;
    double now = AudioSystem::Now();
    if (voice_) audio->backend().Stop(voice_, now);
    // Cleared before the checks below, so an early return does not leave the id of a stopped voice
    // behind.
    voice_ = 0;
    if (!clip || !audio->FirstStartThisFrame(clip.get())) return;
    voice_ = audio->backend().Start(Request(clip, 1.0f, false), now);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !isActiveAndEnabled() || !oneShotClip) return;
    double now = AudioSystem::Now();
    // Forget the one-shots that have ended, so the list stays short.
    for (size_t i = oneShots_.size(); i-- > 0;) {
        // Going from the back, an erase shifts only entries already checked. The two lists share
        // an index, so both must lose the same entry.
        if (!audio->backend().IsPlaying(oneShots_[i], now)) {
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
            oneShotScales_.erase(oneShotScales_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    VoiceId id = audio->backend().Start(Request(oneShotClip, volumeScale, true), now);
    if (id) {
        oneShots_.push_back(id);
        // The scale is kept unclamped for SetVolume: at scale 2, a later volume of 0.3 gives 0.6.
        oneShotScales_.push_back(volumeScale);
    }
}

void AudioSource::StopVoices() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio) {
        double now = AudioSystem::Now();
        if (voice_) audio->backend().Stop(voice_, now);
        for (VoiceId id : oneShots_) audio->backend().Stop(id, now);
    }
    // The ids go even when there is no audio system, since they mean nothing to another engine's
    // backend.
    voice_ = 0;
    oneShots_.clear();
    oneShotScales_.clear();
}

void AudioSource::Stop() {
    StopVoices();
}

void AudioSource::SetClip(const AudioClipRef& newClip) {
    // Setting the same clip again leaves it playing; a different one stops voice_ but not the
    // one-shots.
    if (newClip.get() == clip.get()) return;
    if (voice_) {
        if (AudioSystem* audio = AudioSystem::Current()) {
            audio->backend().Stop(voice_, AudioSystem::Now());
        }
        voice_ = 0;
    }
    clip = newClip;
}

void AudioSource::SetMute(bool muted) {
    mute = muted;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    double now = AudioSystem::Now();
    if (voice_) audio->backend().SetMuted(voice_, muted, now);
    for (VoiceId id : oneShots_) audio->backend().SetMuted(id, muted, now);
}

void AudioSource::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    double now = AudioSystem::Now();
    if (voice_) audio->backend().SetVolume(voice_, volume, now);
    for (size_t i = 0; i < oneShots_.size(); ++i) {
        audio->backend().SetVolume(oneShots_[i], std::clamp(volume * oneShotScales_[i], 0.0f, 1.0f),
                                   now);
    }
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && voice_ && audio->backend().IsPlaying(voice_, AudioSystem::Now());
}

// Ended one-shots stay listed until the next PlayOneShot, so the list's size could count too many.
int AudioSource::playingOneShots() const {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return 0;
    double now = AudioSystem::Now();
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [&](VoiceId id) {
        return audio->backend().IsPlaying(id, now);
    }));
}

void AudioSource::OnDisable() {
    StopVoices();
}

void AudioSource::OnDestroy(bool) {
    StopVoices();
}

}  // namespace ph
