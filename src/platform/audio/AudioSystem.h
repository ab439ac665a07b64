#pragma once

#include <memory>

#include "platform/app/EngineModule.h"
#include "platform/audio/AudioBackend.h"

namespace ph {

class SilentAudioBackend;

enum class AudioOutput {
    Silent,  // nothing is heard; everything is recorded (headless runs, tests)
    Device,  // the sound device, or silent with a warning when there is none
};

// The engine's sound: one backend per engine, shared by every audio source.
// Sources reach it through Current(); the frame loop has nothing to do for it
// (voices end on their own), so it only takes part in quitting.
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

    void OnQuit(Engine&) override;

  private:
    std::unique_ptr<AudioBackend> backend_;
    SilentAudioBackend* silent_ = nullptr;
};

}  // namespace ph
