#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace ph {

// Plays voices on the sound device through SDL2_mixer. Music is streamed
// from its file (SDL_mixer's music stream, one at a time): a music voice
// takes the stream when it is free, so a loop of minutes costs a decoder's
// buffers, not its samples. Every other voice takes one mixer channel (a pool
// that grows when every channel is busy) and plays a clip decoded once, on
// its first play or preload (one clip a frame), and kept. Open() is separate from the
// constructor so that a machine without a sound device can be told apart.
class SdlMixerBackend : public AudioBackend {
  public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Opens the device; false (with `error`) when there is none to open.
    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return open_; }
    const std::string& deviceDriver() const { return driver_; }

    const char* name() const override { return "sdl_mixer"; }
    void Preload(const AudioClip& clip) override;
    void PreloadNext() override;
    VoiceId Start(const VoiceRequest& request, double now) override;
    void Stop(VoiceId voice, double now) override;
    void SetMuted(VoiceId voice, bool muted, double now) override;
    void SetVolume(VoiceId voice, float volume, double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void StopAll(double now) override;

  private:
    struct Channel {
        VoiceId voice = 0;
        float volume = 1.0f;
        bool muted = false;
    };
    // Clips this long or longer are preloaded as streams, not decoded.
    static constexpr double kStreamFromSeconds = 5.0;

    Mix_Chunk* ChunkFor(const AudioClip& clip);
    _Mix_Music* StreamFor(const AudioClip& clip);
    VoiceId StartStream(const VoiceRequest& request);
    void ApplyStreamVolume();
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer plays
    void ApplyVolume(int channel);

    bool open_ = false;
    std::string driver_;
    std::vector<Channel> channels_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;    // by file path
    std::unordered_map<std::string, bool> failedClips_;     // logged once each
    std::unordered_map<std::string, _Mix_Music*> streams_;  // by file path, opened not decoded
    std::deque<AudioClip> preloads_;                        // waiting for PreloadNext
    VoiceId streamVoice_ = 0;  // the voice on the music stream, 0 when none
    float streamVolume_ = 1.0f;
    bool streamMuted_ = false;
    VoiceId nextVoice_ = 1;
};

}  // namespace ph
