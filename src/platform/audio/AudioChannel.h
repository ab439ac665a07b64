#pragma once

namespace ph {

// What a sound source plays, so a recording (and a mixer) can tell the game's
// effects from its music and from the characters' voices. Stored as an int in
// assets: effect 0, music 1, voice 2.
enum class AudioChannel { Effect = 0, Music = 1, Voice = 2 };

const char* AudioChannelName(AudioChannel channel);  // "effect", "music", "voice"

}  // namespace ph
