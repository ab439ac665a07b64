/*
 * Plays voices through SDL_mixer, which has many channels for decoded chunks but one music stream.
 * Start sends music to the stream when that is idle and everything else to a channel, growing
 * their number when all are busy. Both kinds take ids from one counter, so the later calls first
 * compare an id with streamVoice_ and then look for it in channels_. Decoded chunks and opened
 * streams are cached by file path from first use or preload until Close. Open must succeed before
 * anything can start.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log/Log.h"

namespace ph {
namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 128;
}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    Close();
}

bool SdlMixerBackend::Open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    // A missing Ogg decoder is only a warning, because WAV clips can still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning(std::string("SDL_mixer has no Ogg Vorbis decoder: ") + Mix_GetError());
    }
    // 44.1 kHz stereo is what every device takes; clips of other rates and
    // layouts are converted once, when decoded.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        Mix_Quit();
        // SDL's audio subsystem stays up: taking it down waits for the
        // driver's device-watching thread (about a tenth of a second), which
        // would hold up start-up for nothing. The process end takes it down.
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // channels_ is sized by what the mixer really allocated, so an index in it is also the mixer's
    // channel number.
    channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), Channel{});
    open_ = true;
    return true;
}

void SdlMixerBackend::Close() {
    if (!open_) return;
    // Playback halts before the chunks and streams it reads are freed, and those are freed while
    // the mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    streamVoice_ = 0;
    preloads_.clear();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    for (auto& [path, stream] : streams_) Mix_FreeMusic(stream);
    streams_.clear();
    channels_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

namespace {
// A clip's decoded samples or stream, made once per file and kept; a file
// that fails is logged once and not tried again.
template <class T, class Load>
T* LoadOnce(const AudioClip& clip, std::unordered_map<std::string, T*>& made,
            std::unordered_map<std::string, bool>& failed, Load load, const char* what) {
    // The file path is the key, so separate clip objects for one file share the result. The map
    // owns it until Close; callers must not free it.
    std::string path = clip.file().string();
    if (auto it = made.find(path); it != made.end()) return it->second;
    if (failed.count(path)) return nullptr;
    T* loaded = load(path.c_str());
    if (!loaded) {
        Log::Error("Sound \"" + clip.name() + "\" cannot be " + what + ": " + Mix_GetError());
        failed[path] = true;
        return nullptr;
    }
    made[path] = loaded;
    return loaded;
}
}  // namespace

// Chunks and streams have separate caches, so one file can be in both, but they share
// failedClips_: a file that failed one way is not then tried the other way.
Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    return LoadOnce(
        clip, chunks_, failedClips_, [](const char* file) { return Mix_LoadWAV(file); }, "decoded");
}

Mix_Music* SdlMixerBackend::StreamFor(const AudioClip& clip) {
    return LoadOnce(clip, streams_, failedClips_, &Mix_LoadMUS, "streamed");
}

void SdlMixerBackend::Preload(const AudioClip& clip) {
    // The queue holds its own copy of the clip, so the caller's may go away. A clip queued twice
    // costs only a lookup the second time.
    if (open_) preloads_.push_back(clip);
}

void SdlMixerBackend::PreloadNext() {
    if (!open_ || preloads_.empty()) return;
    const AudioClip clip = std::move(preloads_.front());
    preloads_.pop_front();
    // A long clip (music) is only opened: it streams when it plays.
    if (clip.length() >= kStreamFromSeconds) {
        StreamFor(clip);
    } else {
        ChunkFor(clip);
    }
}

// Muting leaves streamVolume_ alone, so unmuting brings the old level back. Adding 0.5 rounds to
// the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90 rather than 89.
void SdlMixerBackend::ApplyStreamVolume() {
    float v = streamMuted_ ? 0.0f : std::clamp(streamVolume_, 0.0f, 1.0f);
    Mix_VolumeMusic(static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

VoiceId SdlMixerBackend::StartStream(const VoiceRequest& request) {
    Mix_Music* stream = StreamFor(*request.clip);
    if (!stream) return 0;
    streamVoice_ = nextVoice_++;
    streamVolume_ = request.volume;
    streamMuted_ = request.muted;
    // The level is set before playback, so the new stream does not begin at the last one's volume.
    ApplyStreamVolume();
    // Mix_PlayMusic counts times played, so 1 is once, whereas Mix_PlayChannel counts repeats and
    // takes 0 for once. In both, -1 loops without end.
    if (Mix_PlayMusic(stream, request.loop ? -1 : 1) < 0) {
        Log::Warning("Sound \"" + request.clip->name() + "\" cannot play: " + Mix_GetError());
        streamVoice_ = 0;
        return 0;
    }
    return streamVoice_;
}

// Takes the lowest channel that is not playing. When all are busy the number doubles up to the
// limit, 32 to 64 to 128, and the first new one is returned: with 32 busy, that is channel 32. The
// result is -1 when no more can be had. Nothing is reserved, so the caller must start its sound
// before asking again.
int SdlMixerBackend::FreeChannel() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    if (channels_.size() >= static_cast<size_t>(kMostChannels)) return -1;
    int before = static_cast<int>(channels_.size());
    int now = Mix_AllocateChannels(std::min(before * 2, kMostChannels));
    channels_.resize(static_cast<size_t>(now));
    return now > before ? before : -1;
}

// An entry keeps its voice id after the clip ends, until the channel is reused, so a match counts
// only while the mixer still plays it. Voice 0 is turned away first because stopped channels hold
// 0 and would match.
int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice == voice) {
            return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
        }
    }
    return -1;
}

void SdlMixerBackend::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    float v = c.muted ? 0.0f : std::clamp(c.volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

VoiceId SdlMixerBackend::Start(const VoiceRequest& request, double) {
    // The clip is dereferenced further down, so a request without one ends here.
    if (!open_ || !request.clip) return 0;
    // Music streams; a second piece of music over one that streams already
    // is decoded and mixed on a channel like an effect.
    if (request.channel == AudioChannel::Music && !request.oneShot &&
        (streamVoice_ == 0 || !Mix_PlayingMusic())) {
        return StartStream(request);
    }
    Mix_Chunk* chunk = ChunkFor(*request.clip);
    if (!chunk) return 0;
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("Every sound channel is busy; \"" + request.clip->name() + "\" is dropped");
        return 0;
    }
    // This reference is taken only after FreeChannel, which may resize channels_ and move its
    // entries.
    Channel& c = channels_[static_cast<size_t>(channel)];
    // Overwriting the id also retires the channel's previous voice: a source still holding the old
    // id can no longer reach this channel.
    c.voice = nextVoice_++;
    c.volume = request.volume;
    c.muted = request.muted;
    // The volume is set before the channel starts, so no buffer is mixed at
    // the level of the channel's previous voice.
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::Warning("Sound \"" + request.clip->name() + "\" cannot play: " + Mix_GetError());
        // Clearing the id keeps the entry from naming a voice that never started.
        c.voice = 0;
        return 0;
    }
    return c.voice;
}

void SdlMixerBackend::Stop(VoiceId voice, double) {
    // The test for 0 matters because streamVoice_ is 0 while no stream is held, and "no voice"
    // would otherwise match it.
    if (voice != 0 && voice == streamVoice_) {
        Mix_HaltMusic();
        streamVoice_ = 0;
        return;
    }
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[static_cast<size_t>(channel)].voice = 0;
}

void SdlMixerBackend::SetMuted(VoiceId voice, bool muted, double) {
    if (voice != 0 && voice == streamVoice_) {
        streamMuted_ = muted;
        ApplyStreamVolume();
        return;
    }
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    // The flag is stored beside the volume instead of replacing it, so a muted voice plays on
    // unheard and can return at its own level.
    channels_[static_cast<size_t>(channel)].muted = muted;
    ApplyVolume(channel);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume, double) {
    if (voice != 0 && voice == streamVoice_) {
        streamVolume_ = volume;
        ApplyStreamVolume();
        return;
    }
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    // A volume set while the voice is muted is only remembered; ApplyVolume keeps the channel at 0
    // until it is unmuted.
    channels_[static_cast<size_t>(channel)].volume = volume;
    ApplyVolume(channel);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice, double) const {
    // A stream that ended by itself keeps its id in streamVoice_, so the mixer has the last word.
    if (voice != 0 && voice == streamVoice_) return Mix_PlayingMusic() != 0;
    return ChannelOf(voice) >= 0;
}

// Unlike Close, this keeps the device, the cached sounds and the waiting preloads, so new voices
// can start straight away. Ids handed out earlier stop matching.
void SdlMixerBackend::StopAll(double) {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    streamVoice_ = 0;
    for (Channel& c : channels_) c.voice = 0;
}

}  // namespace ph
