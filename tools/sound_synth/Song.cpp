#include "Song.h"

#include <cmath>
#include <map>

#include "Biquad.h"
#include "Reverb.h"

namespace {

// The RMS each part is brought to before the parts are summed.
float PartLevel(Part part) {
    switch (part) {
        case Part::Lead:
            return 0.12f;
        case Part::Chords:
            return 0.065f;
        case Part::Bass:
            return 0.085f;
        case Part::Pad:
            return 0.035f;
        case Part::Kick:
            return 0.05f;
        case Part::Shaker:
            return 0.014f;
        case Part::Rim:
            return 0.022f;
    }
    return 0.05f;
}

double Rms(const Signal& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

}  // namespace

Signal RenderSong(const Song& song) {
    size_t length = static_cast<size_t>(Samples(song.seconds()));
    double secondsPerBeat = 60.0 / song.bpm;
    std::map<Part, Signal> parts;
    std::uint32_t seed = 1;
    for (const NoteEvent& n : song.notes) {
        Signal& out = parts[n.part];
        if (out.empty()) out.assign(length, 0.0f);
        Signal note =
            RenderNote(n.instrument, MidiHz(n.midi), n.beats * secondsPerBeat, n.velocity, seed++);
        size_t start = static_cast<size_t>(Samples(n.beat * secondsPerBeat)) % length;
        for (size_t i = 0; i < note.size(); ++i) out[(start + i) % length] += note[i];
    }
    Signal mix(length, 0.0f);
    for (auto& [part, signal] : parts) {
        double rms = Rms(signal);
        if (rms <= 0.0) continue;
        float gain = static_cast<float>(PartLevel(part) / rms);
        for (size_t i = 0; i < length; ++i) mix[i] += signal[i] * gain;
    }
    // Room and DC filter run over the loop twice and keep the second pass: it
    // starts with the tail of the first, exactly as a looping player hears it.
    Reverb room(song.roomSize, 0.45f, song.roomWet);
    Biquad dc(Biquad::Type::Highpass, 25.0, 0.7);
    Signal out(length, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < length; ++i) {
            float v = dc.Process(room.Process(mix[i]));
            if (pass == 1) out[i] = v;
        }
    }
    return out;
}
