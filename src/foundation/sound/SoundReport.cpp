/*
 * Turns the silent backend's recorded events into a JSON answer for the automation driver. Each
 * start is looked up in the sound manager's list for its channel and sorted into effects, music or
 * other, in the order recorded.
 */
#include "foundation/sound/SoundReport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

#include "foundation/sound/SoundManager.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioEvent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/automation/AutomationRegistry.h"

namespace ph {
namespace {
// The command is registered by this initialiser before main code asks for it; the constant itself
// is not read.
[[maybe_unused]] const bool kRegistered = AutomationRegistry::AddCommand(
    "sounds", [](const nlohmann::json&, nlohmann::json& answer, std::string& error) {
        return SoundReport::Take(answer, error);
    });

// The index of `clip` (an asset path) in a clip list, or -1.
int IndexOf(const std::vector<AudioClipRef>& list, const std::string& clip) {
    for (size_t i = 0; i < list.size(); ++i) {
        const AudioClipRef& entry = list[i];
        // Either the path or the clip's name may match. If a clip is listed twice, the lower index
        // is reported.
        if (entry && (entry.path() == clip || entry->name() == clip)) return static_cast<int>(i);
    }
    return -1;
}

// Rounds to whole microseconds: 1.23456789 becomes 1.234568.
double Rounded(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}
}  // namespace

bool SoundReport::Take(nlohmann::json& answer, std::string& error) {
    AudioSystem* audio = AudioSystem::Current();
    SilentAudioBackend* heard = audio ? audio->recorder() : nullptr;
    // On this failure only `error` is written; `answer` stays as it came in.
    if (!heard) {
        error = "sound plays on a device here; nothing is recorded";
        return false;
    }
    nlohmann::json effects = nlohmann::json::array();
    nlohmann::json music = nlohmann::json::array();
    nlohmann::json other = nlohmann::json::array();
    const SoundManager* manager = SoundManager::instance;
    for (const AudioEvent& e : heard->Take()) {
        // Events of other kinds are taken from the recorder too, but dropped from the answer.
        if (e.kind != AudioEvent::Kind::Play && e.kind != AudioEvent::Kind::OneShot) continue;
        // The index stays -1 without a manager, on another channel or for an unlisted clip, and
        // such a start goes to "other".
        int index = -1;
        if (manager && e.channel == AudioChannel::Effect)
            index = IndexOf(manager->listAudios, e.clip);
        if (manager && e.channel == AudioChannel::Music)
            index = IndexOf(manager->listMusics, e.clip);
        double time = Rounded(e.time);
        if (index < 0) {
            other.push_back(
                {{"clip", e.clip}, {"channel", AudioChannelName(e.channel)}, {"time", time}});
        } else if (e.channel == AudioChannel::Effect) {
            effects.push_back({{"index", index}, {"time", time}});
        } else {
            // An index of 0 or more was found on the effect or music channel, so what remains here
            // is music.
            music.push_back({{"index", index}, {"time", time}});
        }
    }
    answer["effects"] = std::move(effects);
    answer["music"] = std::move(music);
    answer["other"] = std::move(other);
    return true;
}

}  // namespace ph
