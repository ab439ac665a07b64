#pragma once

#include <string>
#include <vector>

#include "Instrument.h"
#include "Signal.h"

// How loud a part sits in the mix, whatever its instrument's own level.
enum class Part { Lead, Chords, Bass, Pad, Kick, Shaker, Rim };

struct NoteEvent {
    double beat = 0;   // from the start of the loop
    double beats = 1;  // held
    double midi = 60;
    Instrument instrument = Instrument::Marimba;
    float velocity = 1.0f;
    Part part = Part::Lead;
};

// A music loop: its notes, tempo and length. Rendered circularly, so tails
// that run past the end sound at its start and the loop has no seam.
struct Song {
    std::string file;
    double bpm = 100;
    int bars = 8;
    std::vector<NoteEvent> notes;
    float roomSize = 0.5f;
    float roomWet = 0.25f;

    double seconds() const { return bars * 4 * 60.0 / bpm; }
};

Signal RenderSong(const Song& song);
