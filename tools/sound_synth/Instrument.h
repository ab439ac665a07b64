#pragma once

#include <cstdint>

#include "Signal.h"

// The voices the game's music and jingles are played with.
enum class Instrument {
    Marimba,    // warm wooden mallet
    MusicBox,   // small steel tines
    Harp,       // long plucked string
    Pizzicato,  // short plucked string
    EPiano,     // soft electric piano (two-operator FM)
    Pad,        // slow detuned strings, filtered
    Bass,       // round sine bass
    Flute,      // breathy sine lead with vibrato
    Bell,       // bright FM bell
    Kick,       // soft low drum
    Shaker,     // high noise tick
    Rim,        // soft snap
};

// One note of `instrument` at `hz`, held for `seconds`, with its natural decay
// or release after that; it starts and ends at silence.
Signal RenderNote(Instrument instrument, double hz, double seconds, float velocity,
                  std::uint32_t seed);
