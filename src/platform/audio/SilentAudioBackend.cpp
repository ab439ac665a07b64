/*
 * Keeps a table of voices by id and a log of events, and works out whether a voice plays from the
 * caller's clock alone. Start files a voice, SetMuted and Stop look it up, and Record copies what
 * the event needs, so events outlive their voices. Nothing ticks here: a voice ends when `now`
 * passes its length, and it leaves the table at Stop or in a later Forget.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

namespace ph {

namespace {
// A run nobody reads the record of (a long headless run) keeps only the
// newest events.
constexpr size_t kMostEvents = 100000;
}  // namespace

void SilentAudioBackend::Record(AudioEvent::Kind kind, VoiceId id, const Voice& voice, double now) {
    // The older half goes in one erase, so the shift is paid once per 50000 events: a full record
    // of 100000 drops to 50000 before the new one is added.
    if (events_.size() >= kMostEvents) {
        events_.erase(events_.begin(), events_.begin() + kMostEvents / 2);
    }
    AudioEvent e;
    e.time = now;
    e.kind = kind;
    e.channel = voice.request.channel;
    e.clip = voice.request.clip ? voice.request.clip->name() : std::string();
    e.source = voice.request.source;
    e.loop = voice.request.loop;
    e.voice = id;
    events_.push_back(std::move(e));
}

void SilentAudioBackend::Forget(double now) {
    // Finished voices are dropped so a long run does not grow the table.
    for (auto it = voices_.begin(); it != voices_.end();) {
        it = IsPlaying(it->first, now) ? std::next(it) : voices_.erase(it);
    }
}

VoiceId SilentAudioBackend::Start(const VoiceRequest& request, double now) {
    if (!request.clip) return 0;
    if (voices_.size() > 256) Forget(now);
    VoiceId id = nextVoice_++;
    Voice& v = voices_[id];
    v.request = request;
    v.started = now;
    Record(request.oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, id, v, now);
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice, double now) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // A voice that already ran out is erased without a Stop event.
    if (IsPlaying(voice, now)) Record(AudioEvent::Kind::Stop, voice, it->second, now);
    voices_.erase(it);
}

void SilentAudioBackend::SetMuted(VoiceId voice, bool muted, double now) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.request.muted == muted) return;
    it->second.request.muted = muted;
    if (IsPlaying(voice, now)) {
        Record(muted ? AudioEvent::Kind::Mute : AudioEvent::Kind::Unmute, voice, it->second, now);
    }
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume, double) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.request.volume = volume;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice, double now) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.request.loop) return true;
    // The clip cannot be null here, since Start refuses a request without one.
    return now < v.started + v.request.clip->length();
}

void SilentAudioBackend::StopAll(double now) {
    std::vector<VoiceId> ids;
    for (const auto& [id, v] : voices_) ids.push_back(id);
    // Stop erases from the map, so the ids are copied first; sorting makes the Stop events follow
    // start order, not hash order.
    std::sort(ids.begin(), ids.end());
    for (VoiceId id : ids) Stop(id, now);
}

std::vector<AudioEvent> SilentAudioBackend::Take() {
    std::vector<AudioEvent> out;
    out.swap(events_);
    return out;
}

}  // namespace ph
