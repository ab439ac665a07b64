// sound_synth: makes every sound effect and music loop of PinHaven from code
// and writes them as Ogg Vorbis files (mono, 22050 Hz) under the directory
// given, normally assets/sounds:
//   sfx/<name>.ogg    the effects
//   music/<name>.ogg  the loops
// Each file is decoded again and checked: no clipping, silent ends for the
// effects, and for the loops no jump where the end meets the start.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Effects.h"
#include "OggVorbis.h"
#include "Songs.h"

namespace fs = std::filesystem;

namespace {

struct Output {
    std::string file;  // relative, without extension
    Signal signal;
    float peak;  // the loudest sample after normalising
    bool loop;
};

void Normalise(Signal& s, float peak) {
    float most = 0.0f;
    for (float v : s) most = std::max(most, std::abs(v));
    if (most <= 0.0f) return;
    float gain = peak / most;
    for (float& v : s) v *= gain;
}

// Effects close on a short fade (a sixth of the sound, at most 0.15 s), so
// none ends on a cut.
void FadeOut(Signal& s) {
    size_t n = std::min(s.size() / 6, static_cast<size_t>(Samples(0.15)));
    for (size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        s[s.size() - 1 - i] *= u * u;
    }
}

// The largest step between neighbouring samples that is still ordinary
// music: the 99.9th percentile of all steps.
float TypicalStep(const Signal& s) {
    std::vector<float> steps;
    steps.reserve(s.size());
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    return steps.empty() ? 0.0f : steps[steps.size() * 999 / 1000];
}

bool Check(const fs::path& file, const Output& out, std::string& error) {
    Signal decoded;
    int rate = 0;
    if (!ReadOggVorbis(file, decoded, rate, error)) return false;
    float peak = 0.0f;
    double energy = 0.0;
    for (float v : decoded) {
        peak = std::max(peak, std::abs(v));
        energy += static_cast<double>(v) * v;
    }
    double seconds = static_cast<double>(decoded.size()) / rate;
    double rms = decoded.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(decoded.size()));
    std::printf("  %-18s %6.2f s  peak %.2f  rms %.3f  %6.1f KiB\n", out.file.c_str(), seconds,
                peak, rms, static_cast<double>(fs::file_size(file)) / 1024.0);
    if (rate != kRate || decoded.size() != out.signal.size()) {
        error = out.file + ": decoded to a different length or rate";
        return false;
    }
    if (peak >= 0.97f) {
        error = out.file + ": peak " + std::to_string(peak) + " would clip";
        return false;
    }
    if (out.loop) {
        float seam = std::abs(decoded.front() - decoded.back());
        float typical = TypicalStep(decoded);
        if (seam > typical) {
            error = out.file + ": the loop jumps by " + std::to_string(seam) + " where it wraps";
            return false;
        }
    } else {
        // The codec smears a sharp attack a little into the first sample, so
        // the start is allowed a tiny offset; the end must be silent.
        if (std::abs(decoded.front()) > 0.05f || std::abs(decoded.back()) > 0.01f) {
            error = out.file + ": does not start and end at silence (" +
                    std::to_string(decoded.front()) + ", " + std::to_string(decoded.back()) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_synth OUTPUT_DIR   (normally assets/sounds)\n");
        return 2;
    }
    fs::path root = argv[1];
    std::vector<Output> outputs = {
        {"sfx/click", EffectClick(), 0.55f, false},
        {"sfx/coin", EffectCoin(), 0.6f, false},
        {"sfx/item", EffectItem(), 0.6f, false},
        {"sfx/bomb", EffectBomb(), 0.75f, false},
        {"sfx/fire_water", EffectFireWater(), 0.6f, false},
        {"sfx/campfire", EffectCampfire(), 0.7f, false},
        {"sfx/pin_blocked", EffectPinBlocked(), 0.7f, false},
        {"sfx/pin_pulled", EffectPinPulled(), 0.6f, false},
        {"sfx/win", EffectWin(), 0.7f, false},
        {"sfx/lose", EffectLose(), 0.55f, false},
        {"sfx/whoosh", EffectWhoosh(), 0.5f, false},
        {"sfx/pop", EffectPop(), 0.55f, false},
        {"sfx/splash", EffectSplash(), 0.6f, false},
    };
    std::vector<Song> songs;
    std::string error;
    if (!BuildSongs(songs, error)) {
        std::fprintf(stderr, "sound_synth: %s\n", error.c_str());
        return 1;
    }
    for (const Song& song : songs) outputs.push_back({song.file, RenderSong(song), 0.5f, true});

    std::uintmax_t total = 0;
    for (Output& out : outputs) {
        if (!out.loop) FadeOut(out.signal);
        Normalise(out.signal, out.peak);
        fs::path file = root / (out.file + ".ogg");
        fs::create_directories(file.parent_path());
        // Effects are short, so they get a higher quality for the same few bytes.
        if (!WriteOggVorbis(file, out.signal, out.loop ? 0.2f : 0.4f, error) ||
            !Check(file, out, error)) {
            std::fprintf(stderr, "sound_synth: %s\n", error.c_str());
            return 1;
        }
        total += fs::file_size(file);
    }
    std::printf("%zu sounds, %.1f KiB in all\n", outputs.size(),
                static_cast<double>(total) / 1024.0);
    return 0;
}
