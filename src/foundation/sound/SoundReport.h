#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ph {

// The automation driver's "sounds" command: what was heard since the last
// call, by the sound manager's indexes. Headless runs play through the
// silent backend, which records every sound; each start is mapped back to
// its index in SoundManager's lists:
//   "effects": [{"index": I, "time": T}]  one-shots of listAudios clips
//   "music":   [{"index": I, "time": T}]  starts of listMusics clips
//   "other":   [{"clip": C, "channel": "effect"|"music"|"voice", "time": T}]
//              everything else that started (popup jingles, voices)
// Times are unscaled seconds since the game started.
class SoundReport {
  public:
    // False (with `error`) when no sound is recorded (sound plays on a device).
    static bool Take(nlohmann::json& answer, std::string& error);
};

}  // namespace ph
