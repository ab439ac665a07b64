#pragma once

#include <memory>
#include <vector>

#include "platform/app/EngineModule.h"
#include "platform/audio/AudioBackend.h"

namespace ph {

class AudioClip;
class SilentAudioBackend;

enum class AudioOutput {
    Silent,  // nothing is heard; everything is recorded (headless runs, tests)
    Device,  // the sound device, or silent with a warning when there is none
};

// The engine's sound: one backend per engine, shared by every audio source.
// Sources reach it through Current(). In the frame loop it only gets one
// preloaded clip ready a frame (voices end on their own), and it takes part
// in quitting.
class AudioSystem : public EngineModule {
  public:
    explicit AudioSystem(AudioOutput output);
    ~AudioSystem() override;

    // The running engine's audio; null when no engine runs.
    static AudioSystem* Current();
    // What the engines created from now on open. Silent unless the game asks
    // for the device (a windowed run).
    static void SetDefaultOutput(AudioOutput output);
    static AudioOutput DefaultOutput();

    AudioBackend& backend() { return *backend_; }
    // The record of what would have played; null when sound goes to the device.
    SilentAudioBackend* recorder() { return silent_; }
    // Unscaled engine time: sound does not follow the time scale.
    static double Now();

    // True for the first start of `clip` by a source (`AudioSource::Play`) in
    // this frame. The same clip asked for again in the same frame (two
    // characters cheering at once, a body and its legs both voicing one
    // animation) is an echo that would only play it louder, so sources drop
    // it. One-shot effects overlap as they are asked for (six coins landing
    // are six clinks).
    bool FirstStartThisFrame(const AudioClip* clip);

    void OnRender(Engine&) override;
    void OnQuit(Engine&) override;

  private:
    unsigned long long startsFrame_ = 0;
    std::vector<const AudioClip*> startedThisFrame_;
    std::unique_ptr<AudioBackend> backend_;
    SilentAudioBackend* silent_ = nullptr;
};

}  // namespace ph
