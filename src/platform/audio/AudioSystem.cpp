/*
 * Chooses the backend when the engine creates its audio module and lends it to the sources. A
 * device that fails to open is replaced by the silent backend, so backend_ is set either way and
 * callers need no check for missing sound. The chosen output is process-wide and is read when the
 * module is created.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/app/Time.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"

namespace ph {
namespace {

// A static inside a function is initialised on first use, so the slot is ready even during another
// file's static initialisation.
AudioOutput& DefaultOutputSlot() {
    static AudioOutput output = AudioOutput::Silent;
    return output;
}

// After the scene and tween modules; its order does not matter to the frame.
[[maybe_unused]] const bool kRegistered = EngineModule::Register(
    "audio", 700, [] { return std::make_unique<AudioSystem>(AudioSystem::DefaultOutput()); });

}  // namespace

AudioSystem::AudioSystem(AudioOutput output) {
    if (output == AudioOutput::Device) {
        auto device = std::make_unique<SdlMixerBackend>();
        std::string error;
        if (device->Open(error)) {
            Log::Info("Sound plays on the \"" + device->deviceDriver() + "\" audio driver");
            backend_ = std::move(device);
            return;
        }
        Log::Warning("No sound: " + error + "; the game goes on silently");
    }
    auto silent = std::make_unique<SilentAudioBackend>();
    // The plain pointer is taken before the move empties `silent`; backend_ owns the object.
    silent_ = silent.get();
    backend_ = std::move(silent);
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->module<AudioSystem>() : nullptr;
}

void AudioSystem::SetDefaultOutput(AudioOutput output) {
    DefaultOutputSlot() = output;
}
AudioOutput AudioSystem::DefaultOutput() {
    return DefaultOutputSlot();
}

double AudioSystem::Now() {
    return Time::unscaledTimeAsDouble();
}

// Asking counts as starting: a true answer notes the clip, so call this only right before a start.
// Clips are compared by address, and the list is emptied on the first call in a new frame.
bool AudioSystem::FirstStartThisFrame(const AudioClip* clip) {
    const unsigned long long frame = Time::frameCount();
    if (frame != startsFrame_) {
        startsFrame_ = frame;
        startedThisFrame_.clear();
    }
    if (std::find(startedThisFrame_.begin(), startedThisFrame_.end(), clip) !=
        startedThisFrame_.end()) {
        return false;
    }
    startedThisFrame_.push_back(clip);
    return true;
}

void AudioSystem::OnRender(Engine&) {
    backend_->PreloadNext();
}

void AudioSystem::OnQuit(Engine&) {
    backend_->StopAll(Now());
}

}  // namespace ph
