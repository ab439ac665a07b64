#pragma once

#include <string>
#include <vector>

#include "Song.h"

// Small helpers to write the songs down: a melody as text, chords by name,
// and the usual accompaniment patterns over a chord per bar.
struct Chord {
    int root = 60;  // MIDI note in octave 4
    std::vector<int> intervals;
};

// "C", "F#m", "Bb", "Dmaj7", "Bm7", "A7", "Csus4".
Chord ChordNamed(const std::string& name);

// A melody in sixteenths: "E5:4 G5:2 r:2 | C6:8 ..." (note:length, "r" rests,
// "|" marks bars, each of which must add up to 16). Returns false and says
// which bar is wrong when one does not.
bool AddMelody(Song& song, const std::string& text, int startBar, Instrument instrument,
               float velocity, Part part, std::string& error);

struct Hit {
    double beat;   // within the bar
    double beats;  // held
    int tone;      // index into the chord's tones (wrapping up an octave), or one of below
    float velocity = 1.0f;
};
// Tones counted from the chord's root in the pattern's octave (for bass lines).
constexpr int kRoot = -1;
constexpr int kFifth = -2;
constexpr int kOctave = -3;

// Plays `hits` over each bar's chord, voiced around `octave` (4 = middle C).
void AddPattern(Song& song, const std::vector<std::string>& chords, int startBar,
                const std::vector<Hit>& hits, int octave, Instrument instrument, Part part);
// The whole chord, held from `beat` for `beats`, in every bar.
void AddChords(Song& song, const std::vector<std::string>& chords, int startBar, double beat,
               double beats, int octave, Instrument instrument, Part part, float velocity);
// A drum line: 16 characters a bar, "x" a hit, "o" a soft hit, "." nothing.
void AddDrums(Song& song, const std::string& bar, int bars, Instrument instrument, Part part);
