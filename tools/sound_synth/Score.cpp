/*
 * Turns compact text and chord names into notes appended to a Song, timed in beats from the start
 * of the loop with four beats to a bar. Chord names become a root and intervals, which are folded
 * into one octave before the chord tones are placed; melodies name their pitches directly.
 * Existing notes are left alone, so each call layers another line over the earlier ones.
 */
#include "Score.h"

#include <algorithm>
#include <sstream>

namespace {

// Semitones above C. Lower-case letters give -1, so 'b' can only act as a flat sign after the
// letter.
int PitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
    }
    return -1;
}

// "C#5" -> 73; -1 when it is not a note.
int NoteNumber(const std::string& text) {
    if (text.empty()) return -1;
    int pc = PitchClass(text[0]);
    if (pc < 0) return -1;
    size_t at = 1;
    if (at < text.size() && text[at] == '#') {
        ++pc;
        ++at;
    } else if (at < text.size() && text[at] == 'b') {
        // The class may drop to -1: "Cb5" gives 12 * 6 - 1 = 71, the B just below C5.
        --pc;
        ++at;
    }
    if (at >= text.size()) return -1;
    int octave = std::stoi(text.substr(at));
    return 12 * (octave + 1) + pc;
}

// Chord tones placed from `octave`'s C upwards, in pitch order.
std::vector<int> Voicing(const Chord& chord, int octave) {
    int low = 12 * (octave + 1);
    std::vector<int> tones;
    for (int interval : chord.intervals) {
        // Folding tones into the octave can invert the chord: F at octave 4 starts as 65, 69, 72,
        // the 72 drops to 60, and the sorted result is 60, 65, 69.
        int note = chord.root + interval;
        while (note < low) note += 12;
        while (note >= low + 12) note -= 12;
        tones.push_back(note);
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

}  // namespace

Chord ChordNamed(const std::string& name) {
    Chord c;
    int pc = PitchClass(name[0]);
    size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        pc += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Adding 12 before the modulo keeps "Cb" (-1) from going negative; it becomes 71, so roots
    // always lie in 60..71.
    c.root = 60 + (pc + 12) % 12;
    std::string quality = name.substr(at);
    if (quality == "m") {
        c.intervals = {0, 3, 7};
    } else if (quality == "maj7") {
        c.intervals = {0, 4, 7, 11};
    } else if (quality == "m7") {
        c.intervals = {0, 3, 7, 10};
    } else if (quality == "7") {
        c.intervals = {0, 4, 7, 10};
    } else if (quality == "sus4") {
        c.intervals = {0, 5, 7};
    } else {
        // A bare letter lands here as a major triad, and so does any suffix not listed above.
        c.intervals = {0, 4, 7};
    }
    return c;
}

bool AddMelody(Song& song, const std::string& text, int startBar, Instrument instrument,
               float velocity, Part part, std::string& error) {
    std::string spaced;
    for (char c : text) {
        // Padding makes the bar line a token of its own even when it touches a note, as it does
        // where adjacent string literals join.
        if (c == '|') {
            spaced += " | ";
        } else {
            spaced += c;
        }
    }
    std::istringstream in(spaced);
    std::string token;
    int bar = startBar;
    int step = 0;  // sixteenths into the bar
    // Checks the bar just finished and moves to the next. The message counts bars from 1, while
    // `bar` counts from 0.
    auto closeBar = [&]() {
        if (step != 16) {
            error = song.file + ": bar " + std::to_string(bar + 1) + " has " +
                    std::to_string(step) + " sixteenths";
            return false;
        }
        ++bar;
        step = 0;
        return true;
    };
    while (in >> token) {
        if (token == "|") {
            if (!closeBar()) return false;
            continue;
        }
        size_t colon = token.find(':');
        if (colon == std::string::npos) {
            error = song.file + ": \"" + token + "\" is not note:length";
            return false;
        }
        std::string name = token.substr(0, colon);
        int length = std::stoi(token.substr(colon + 1));
        if (name != "r") {
            int midi = NoteNumber(name);
            if (midi < 0) {
                error = song.file + ": \"" + name + "\" is not a note";
                return false;
            }
            // Sixteenths become beats: in bar 0, a G5:2 after an E5:4 starts at beat 1.0 and lasts
            // 0.5. Notes already added stay in the song if a later token fails.
            song.notes.push_back({bar * 4.0 + step / 4.0, length / 4.0, static_cast<double>(midi),
                                  instrument, velocity, part});
        }
        step += length;
    }
    // A closing "|" has already checked the last bar and left `step` at 0; without one, the last
    // bar is checked here.
    return step == 0 || closeBar();
}

void AddPattern(Song& song, const std::vector<std::string>& chords, int startBar,
                const std::vector<Hit>& hits, int octave, Instrument instrument, Part part) {
    for (size_t b = 0; b < chords.size(); ++b) {
        Chord chord = ChordNamed(chords[b]);
        std::vector<int> tones = Voicing(chord, octave);
        for (const Hit& h : hits) {
            int note;
            // Unlike the voiced tones, the root is shifted by whole octaves and not folded: A at
            // octave 2 is 69 - 24 = 45, and its fifth is 52.
            int root = chord.root + 12 * (octave - 4);
            if (h.tone == kRoot) {
                note = root;
            } else if (h.tone == kFifth) {
                note = root + 7;
            } else if (h.tone == kOctave) {
                note = root + 12;
            } else {
                int n = static_cast<int>(tones.size());
                // Indexes past the chord climb by octaves: on a triad, tone 4 is tone 1 plus 12,
                // while on a four-note chord tone 3 is still its own top note.
                note = tones[static_cast<size_t>(h.tone % n)] + 12 * (h.tone / n);
            }
            song.notes.push_back({(startBar + static_cast<int>(b)) * 4.0 + h.beat, h.beats,
                                  static_cast<double>(note), instrument, h.velocity, part});
        }
    }
}

void AddChords(Song& song, const std::vector<std::string>& chords, int startBar, double beat,
               double beats, int octave, Instrument instrument, Part part, float velocity) {
    for (size_t b = 0; b < chords.size(); ++b) {
        for (int note : Voicing(ChordNamed(chords[b]), octave)) {
            song.notes.push_back({(startBar + static_cast<int>(b)) * 4.0 + beat, beats,
                                  static_cast<double>(note), instrument, velocity, part});
        }
    }
}

void AddDrums(Song& song, const std::string& bar, int bars, Instrument instrument, Part part) {
    for (int b = 0; b < bars; ++b) {
        // Each character is a quarter of a beat. A shorter string leaves the rest of the bar
        // silent, and characters past 16 are ignored.
        for (size_t i = 0; i < bar.size() && i < 16; ++i) {
            if (bar[i] == '.') continue;
            song.notes.push_back({b * 4.0 + static_cast<double>(i) / 4.0, 0.25, 60.0, instrument,
                                  bar[i] == 'x' ? 1.0f : 0.55f, part});
        }
    }
}
