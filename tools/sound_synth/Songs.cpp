/*
 * Builds each loop by setting its tempo, length and room, then layering a melody, a chord
 * accompaniment, a bass line and, in all but the first, drums. The chord list holds one name per
 * bar and the melody text has as many bars, so both must match `bars` when a song is edited;
 * rendering wraps notes placed past the end back over the start. Rendering also brings each part
 * to a fixed level, so the velocities here shape accents within a part more than its place in the
 * mix.
 */
#include "Songs.h"

#include "Score.h"

namespace {

using Chords = std::vector<std::string>;

// Story scenes: a music box over a slow harp, like a bedtime book.
bool CutScene(Song& s, std::string& error) {
    // Set before the melody is parsed, because parse errors begin with this name. It also becomes
    // the output path, without its extension.
    s.file = "music/cutscene";
    s.bpm = 80;
    s.bars = 8;
    s.roomSize = 0.7f;
    s.roomWet = 0.35f;
    Chords chords = {"F", "Dm", "Bb", "C", "F", "Am", "Bb", "C"};
    if (!AddMelody(s,
                   "A5:4 C6:4 F6:8 | E6:4 D6:4 A5:8 | D6:4 C6:4 Bb5:4 F5:4 | G5:8 E5:4 G5:4 |"
                   "A5:4 C6:4 F6:4 A6:4 | G6:4 E6:4 C6:8 | D6:4 F6:4 Bb5:4 D6:4 | C6:8 G5:4 E5:4 |",
                   0, Instrument::MusicBox, 0.8f, Part::Lead, error)) {
        return false;
    }
    std::vector<Hit> harp;
    // Starts on the chord's root, then climbs the voiced tones and returns. For F at octave 3 the
    // voicing is 48, 53, 57, so the notes run 53, 48, 53, 57, 60, 57, 53, 48.
    const int up[] = {kRoot, 0, 1, 2, 3, 2, 1, 0};
    // Notes start every half beat but are held for a whole one, so neighbours overlap.
    for (int i = 0; i < 8; ++i) harp.push_back({i * 0.5, 1.0, up[i], i == 0 ? 1.0f : 0.7f});
    AddPattern(s, chords, 0, harp, 3, Instrument::Harp, Part::Chords);
    AddChords(s, chords, 0, 0.0, 4.0, 4, Instrument::Pad, Part::Pad, 0.8f);
    // One root a bar, released half a beat before the next: F at octave 2 is 65 - 24 = 41.
    AddPattern(s, chords, 0, {{0.0, 3.5, kRoot}}, 2, Instrument::Bass, Part::Bass);
    return true;
}

// Home screen: a sunny marimba tune with an off-beat guitar and a light shaker.
bool Home(Song& s, std::string& error) {
    s.file = "music/home";
    s.bpm = 100;
    s.bars = 16;
    s.roomSize = 0.45f;
    s.roomWet = 0.2f;
    Chords chords = {"C", "Am", "F",  "G",  "C", "Em", "F", "G",
                     "F", "G",  "Em", "Am", "F", "G",  "C", "G"};
    if (!AddMelody(s,
                   "E5:4 G5:4 C6:6 r:2 | A5:4 G5:2 E5:2 C5:6 r:2 | F5:4 A5:4 C6:4 A5:4 |"
                   "G5:6 F5:2 E5:2 D5:2 B4:4 | E5:4 G5:4 C6:4 E6:4 | D6:4 B5:4 G5:6 r:2 |"
                   "A5:2 C6:2 A5:2 F5:2 G5:4 A5:4 | G5:12 r:4 |"
                   "C6:4 A5:2 F5:2 A5:4 C6:4 | B5:4 G5:2 D5:2 G5:8 | E5:4 G5:4 B5:4 G5:4 |"
                   "A5:6 G5:2 E5:8 | F5:2 G5:2 A5:4 C6:4 A5:4 | B5:2 A5:2 G5:4 D5:4 G5:4 |"
                   "C6:8 G5:4 E5:4 | D5:4 G5:4 B5:4 D6:4 |",
                   0, Instrument::Marimba, 0.85f, Part::Lead, error)) {
        return false;
    }
    std::vector<Hit> offbeats;
    for (int beat = 0; beat < 4; ++beat) {
        // The chords in this song are all triads, so tones 0 to 2 sound the whole chord on the
        // half of every beat. Adding a seventh chord would leave its top voiced tone out.
        for (int tone = 0; tone < 3; ++tone) offbeats.push_back({beat + 0.5, 0.4, tone, 0.6f});
    }
    AddPattern(s, chords, 0, offbeats, 4, Instrument::Pizzicato, Part::Chords);
    // The long roots on beats 0 and 2 coincide with the kick below; the softer fifths lead into
    // the next root.
    AddPattern(
        s, chords, 0,
        {{0.0, 1.4, kRoot}, {1.5, 0.5, kFifth, 0.8f}, {2.0, 1.4, kRoot}, {3.5, 0.5, kFifth, 0.8f}},
        2, Instrument::Bass, Part::Bass);
    AddChords(s, chords, 0, 0.0, 4.0, 4, Instrument::Pad, Part::Pad, 0.7f);
    AddDrums(s, "x.......x.......", s.bars, Instrument::Kick, Part::Kick);
    // The "x" accents fall on the half beats, together with the plucked chords.
    AddDrums(s, "o.x.o.x.o.x.o.x.", s.bars, Instrument::Shaker, Part::Shaker);
    AddDrums(s, "....o.......o...", s.bars, Instrument::Rim, Part::Rim);
    return true;
}

// Early levels: bouncy pizzicato sixteenths and a bell tune, for thinking.
bool Levels(Song& s, std::string& error) {
    s.file = "music/levels";
    s.bpm = 108;
    s.bars = 16;
    s.roomSize = 0.4f;
    s.roomWet = 0.2f;
    Chords chords = {"G",  "Em", "C", "D", "G",  "Bm", "C", "D",
                     "Em", "C",  "G", "D", "Em", "C",  "D", "D"};
    if (!AddMelody(
            s,
            "D6:4 B5:4 G5:8 | E6:4 D6:2 B5:2 G5:8 | C6:4 E6:4 G6:4 E6:4 | F#6:8 D6:4 A5:4 |"
            "G5:2 B5:2 D6:4 G6:4 D6:4 | F#6:4 D6:4 B5:8 | E6:4 C6:4 G5:4 C6:4 | D6:12 r:4 |"
            "B5:4 E6:4 G6:4 E6:4 | C6:4 E6:2 D6:2 C6:8 | B5:4 D6:4 G6:8 | A5:4 D6:4 F#6:4 A6:4 |"
            "G6:4 E6:4 B5:4 E6:4 | E6:4 G6:4 C6:8 | D6:4 F#6:4 A6:4 F#6:4 | D6:8 r:8 |",
            0, Instrument::Bell, 0.7f, Part::Lead, error)) {
        return false;
    }
    std::vector<Hit> bounce;
    // On these triads, tones 3 and 4 are tones 0 and 1 an octave up. G voices as 62, 67, 71, so 3
    // gives 74 and 4 gives 79.
    const int tones[] = {0, 1, 2, 1, 3, 2, 1, 2, 0, 1, 2, 3, 4, 3, 2, 1};
    // Sixteen steps of a quarter beat fill the bar exactly, with the accent on the first step of
    // each beat.
    for (int i = 0; i < 16; ++i)
        bounce.push_back({i * 0.25, 0.2, tones[i], i % 4 == 0 ? 0.9f : 0.6f});
    AddPattern(s, chords, 0, bounce, 4, Instrument::Pizzicato, Part::Chords);
    AddPattern(
        s, chords, 0,
        {{0.0, 0.4, kRoot}, {1.5, 0.4, kRoot, 0.8f}, {2.0, 0.4, kFifth}, {3.5, 0.4, kOctave, 0.8f}},
        2, Instrument::Bass, Part::Bass);
    // Hits at steps 0, 6 and 8 are beats 0, 1.5 and 2, the same as the first three bass notes.
    AddDrums(s, "x.....x.x.......", s.bars, Instrument::Kick, Part::Kick);
    AddDrums(s, "oooxoooxoooxooox", s.bars, Instrument::Shaker, Part::Shaker);
    AddDrums(s, "....x.......x...", s.bars, Instrument::Rim, Part::Rim);
    return true;
}

// Skin popup and the room: a relaxed electric piano with a breathy flute.
bool Room(Song& s, std::string& error) {
    s.file = "music/room";
    s.bpm = 86;
    s.bars = 16;
    s.roomSize = 0.6f;
    s.roomWet = 0.3f;
    // Every chord here has four notes, so each AddChords call below adds four notes a bar.
    Chords chords = {"Dmaj7", "Bm7",  "Gmaj7", "A7", "Dmaj7", "F#m7", "Gmaj7", "A7",
                     "Gmaj7", "F#m7", "Em7",   "A7", "Gmaj7", "F#m7", "Em7",   "A7"};
    if (!AddMelody(
            s,
            "F#5:6 E5:2 D5:4 A4:4 | B4:4 D5:4 F#5:4 E5:4 | D5:8 B4:4 D5:4 | E5:6 C#5:2 A4:8 |"
            "F#5:4 A5:4 C#6:4 A5:4 | A5:6 F#5:2 E5:8 | D5:4 F#5:4 B5:4 A5:4 | G5:4 E5:4 C#5:4 E5:4 "
            "|"
            "B5:8 A5:4 F#5:4 | E5:4 F#5:4 A5:8 | G5:6 F#5:2 E5:4 D5:4 | C#5:4 E5:4 A5:8 |"
            "B5:4 D6:4 B5:4 A5:4 | A5:4 F#5:4 C#5:8 | D5:4 E5:4 G5:4 B5:4 | A5:12 r:4 |",
            0, Instrument::Flute, 0.75f, Part::Lead, error)) {
        return false;
    }
    // Two strikes a bar: the first ends at beat 1.4, just before the softer second, which rings
    // until beat 3.8. The kick below plays on the same two beats.
    AddChords(s, chords, 0, 0.0, 1.4, 4, Instrument::EPiano, Part::Chords, 0.8f);
    AddChords(s, chords, 0, 1.5, 2.3, 4, Instrument::EPiano, Part::Chords, 0.6f);
    AddPattern(s, chords, 0, {{0.0, 1.8, kRoot}, {2.5, 1.2, kFifth, 0.8f}}, 2, Instrument::Bass,
               Part::Bass);
    AddDrums(s, "x.....x.........", s.bars, Instrument::Kick, Part::Kick);
    // The accents at steps 7 and 15 come one sixteenth before beats 2 and 4, leading into the rim
    // hit and the next bar.
    AddDrums(s, "o.o.o.oxo.o.o.ox", s.bars, Instrument::Shaker, Part::Shaker);
    AddDrums(s, "........o.......", s.bars, Instrument::Rim, Part::Rim);
    return true;
}

// Later levels and the finish scenes: a minor-key arpeggio with a steady beat.
bool LateLevels(Song& s, std::string& error) {
    s.file = "music/late_levels";
    s.bpm = 118;
    s.bars = 16;
    s.roomSize = 0.5f;
    s.roomWet = 0.22f;
    // The E chords are major, so the melody plays G#5 over them in bars 8 and 15. The closing pair
    // leads back to the Am at the start of the loop.
    Chords chords = {"Am", "F", "C",  "G",  "Am", "F", "G", "E",
                     "F",  "G", "Am", "Am", "F",  "G", "E", "E"};
    if (!AddMelody(s,
                   "E5:4 A5:4 C6:4 B5:4 | A5:8 F5:4 A5:4 | G5:4 C6:4 E6:4 D6:4 | D6:8 B5:4 G5:4 |"
                   "A5:4 C6:4 E6:4 C6:4 | F6:4 E6:4 C6:8 | D6:4 B5:4 G5:4 B5:4 | G#5:8 E5:4 B4:4 |"
                   "C6:4 A5:4 F5:4 A5:4 | B5:4 D6:4 G6:8 | E6:4 C6:4 A5:4 C6:4 | E6:12 r:4 |"
                   "F6:4 E6:4 D6:4 C6:4 | B5:4 C6:4 D6:8 | E6:4 B5:4 G#5:4 B5:4 | E5:8 r:8 |",
                   0, Instrument::Bell, 0.75f, Part::Lead, error)) {
        return false;
    }
    std::vector<Hit> arp;
    // Tones 3 and 4 wrap up an octave on these triads. The second half climbs one step higher than
    // the first.
    const int tones[] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 4, 3, 2, 1};
    for (int i = 0; i < 16; ++i)
        arp.push_back({i * 0.25, 0.22, tones[i], i % 2 == 0 ? 0.85f : 0.6f});
    AddPattern(s, chords, 0, arp, 4, Instrument::Pizzicato, Part::Chords);
    std::vector<Hit> pulse;
    // The bass jumps an octave at beats 1.5 and 3.5: under Am it plays 45 and leaps to 57. Odd
    // steps, the half beats, are softer.
    for (int i = 0; i < 8; ++i)
        pulse.push_back({i * 0.5, 0.4, i == 3 || i == 7 ? kOctave : kRoot, i % 2 ? 0.7f : 1.0f});
    AddPattern(s, chords, 0, pulse, 2, Instrument::Bass, Part::Bass);
    AddChords(s, chords, 0, 0.0, 4.0, 4, Instrument::Pad, Part::Pad, 0.8f);
    AddDrums(s, "x...x...x...x...", s.bars, Instrument::Kick, Part::Kick);
    // The shaker fills the half beats between the kicks, which fall on every beat.
    AddDrums(s, "..x...x...x...x.", s.bars, Instrument::Shaker, Part::Shaker);
    AddDrums(s, "....x.......x...", s.bars, Instrument::Rim, Part::Rim);
    return true;
}

}  // namespace

bool BuildSongs(std::vector<Song>& songs, std::string& error) {
    songs.clear();
    // The order here is the order of the songs in the result. Each builder gets a fresh Song, so
    // no notes or settings carry over.
    for (bool (*build)(Song&, std::string&) : {CutScene, Home, Levels, Room, LateLevels}) {
        Song s;
        // The first failure stops the run, leaving in `songs` only the loops finished before it.
        if (!build(s, error)) return false;
        songs.push_back(std::move(s));
    }
    return true;
}
