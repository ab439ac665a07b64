/*
 * Renders single notes by additive, FM, sawtooth or noise synthesis. RenderNote picks a voice,
 * which returns its own buffer with a soft start, then fades the end and applies the velocity.
 * Struck and plucked voices have a fixed length, while sustained ones last for the held time plus
 * a tail shaped by Release. Oscillator and filter state lives inside one call, so notes do not
 * affect each other.
 */
#include "Instrument.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"

namespace {

constexpr double kHighest = 10000.0;  // partials above this would fold back at 22050 Hz

// Rounds the jump of a sawtooth to reduce aliasing. t is the phase from 0 to 1 and dt its step per
// sample; only phases within one step of the wrap get a correction. At t = 0 it returns -1, and
// subtracting that from the saw's -1 gives 0, the middle of the jump. dt must stay below 0.5 so
// that the two zones do not overlap.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A struck or plucked string as a sum of its harmonics, each dying faster
// than the one below; `position` is where it was plucked (0..0.5).
Signal ModalString(double hz, double tau, double length, double position) {
    Signal s(static_cast<size_t>(Samples(length)), 0.0f);
    // Stops at 24 harmonics or 8000 Hz, whichever comes first, so a note at or above 8000 Hz comes
    // out silent.
    for (int k = 1; k * hz < 8000.0 && k <= 24; ++k) {
        // A harmonic with a node at the plucked point is not excited: at position 0.3 the tenth
        // has sin(3 pi), so it vanishes.
        double amp = std::abs(std::sin(k * kPi * position)) / std::pow(k, 1.2);
        // With tau 1.1 the first harmonic decays in 1.1 s and the second in 1.1 / 1.45, about 0.76
        // s.
        double tk = tau / (1.0 + 0.45 * (k - 1));
        double w = kTwoPi * k * hz / kRate;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            s[i] +=
                static_cast<float>(amp * std::sin(w * static_cast<double>(i)) * std::exp(-t / tk));
        }
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Ramp(static_cast<double>(i) / kRate, 0.003);
    return s;
}

// Sums sine partials, each with its own frequency ratio, level and decay time. The three lists are
// read in step and only the first is checked for its end, so the other two must be at least as
// long.
Signal Partials(double hz, double length, std::initializer_list<double> ratios,
                std::initializer_list<double> amps, std::initializer_list<double> taus,
                double attack) {
    Signal s(static_cast<size_t>(Samples(length)), 0.0f);
    auto r = ratios.begin();
    auto a = amps.begin();
    auto d = taus.begin();
    for (; r != ratios.end(); ++r, ++a, ++d) {
        // Skips a partial that is too high, while the loop still advances all three lists
        // together. For a Marimba note at 1318.5 Hz the ratio 9.2 gives about 12130 Hz and is
        // dropped.
        if (*r * hz > kHighest) continue;
        double w = kTwoPi * *r * hz / kRate;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            s[i] +=
                static_cast<float>(*a * std::sin(w * static_cast<double>(i)) * std::exp(-t / *d));
        }
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Ramp(static_cast<double>(i) / kRate, attack);
    return s;
}

// Fades the last few milliseconds so a cut never clicks.
void FadeTail(Signal& s, double seconds) {
    // A signal shorter than the fade is faded whole, and an empty one is left alone. The last
    // sample becomes exactly zero.
    size_t n = std::min(s.size(), static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// After the note is let go, a quick exponential release.
void Release(Signal& s, double held, double tau) {
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (t > held) s[i] *= static_cast<float>(std::exp(-(t - held) / tau));
    }
}

Signal Marimba(double hz) {
    // The upper partials are gone within a fraction of a second, leaving the strike bright and the
    // rest almost a pure sine.
    return Partials(hz, 1.2, {1.0, 3.93, 9.2}, {1.0, 0.22, 0.05}, {0.42, 0.07, 0.02}, 0.002);
}

Signal MusicBox(double hz) {
    // The ratios are not whole numbers, which gives the metallic colour, and the long decays let
    // the note ring on.
    return Partials(hz, 2.2, {1.0, 2.756, 5.404}, {1.0, 0.3, 0.12}, {1.3, 0.45, 0.15}, 0.001);
}

Signal EPiano(double hz, double held) {
    double length = held + 1.6;
    Signal s(static_cast<size_t>(Samples(length)), 0.0f);
    double w = kTwoPi * hz / kRate;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double phase = w * static_cast<double>(i);
        // The modulation index falls from 1.5 towards 0.2, so the tone starts bright and mellows
        // as it rings.
        double index = 1.3 * std::exp(-t / 0.35) + 0.2;
        double body = std::sin(phase + index * std::sin(phase)) * std::exp(-t / 1.6);
        // Adds a short ping at seven times the note, left out from about 1429 Hz upwards, where it
        // would pass the limit.
        double tine =
            7.0 * hz < kHighest ? 0.08 * std::sin(7.0 * phase) * std::exp(-t / 0.05) : 0.0;
        s[i] = static_cast<float>((body + tine) * Ramp(t, 0.002));
    }
    Release(s, held, 0.18);
    return s;
}

Signal Pad(double hz, double held) {
    double length = held + 1.0;
    Signal s(static_cast<size_t>(Samples(length)), 0.0f);
    const double detune[] = {0.9965, 1.0, 1.0035};
    // Staggered starting phases keep the three sawtooths from jumping together on the first
    // samples; the detuning of 0.35% then makes them drift slowly against each other.
    double phases[] = {0.0, 0.33, 0.67};
    Biquad lowpass(Biquad::Type::Lowpass, 1500.0, 0.7);
    // A short note spends at most half its time rising: held for 0.4 s, it is full after 0.2 s,
    // before the release begins. With a held time of 0 the rise is skipped, so nothing is divided
    // by zero.
    double attack = std::min(0.6, held * 0.5);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            double dt = hz * detune[k] / kRate;
            phases[k] += dt;
            if (phases[k] >= 1.0) phases[k] -= 1.0;
            // The correction takes the phase after the wrap, along with this oscillator's own
            // step.
            v += 2.0 * phases[k] - 1.0 - PolyBlep(phases[k], dt);
        }
        // Averages the three sawtooths and adds a sine one octave below for weight.
        v = v / 3.0 + 0.3 * std::sin(kTwoPi * 0.5 * hz * t);
        double env = t < attack ? t / attack : 1.0;
        s[i] = lowpass.Process(static_cast<float>(v * env));
    }
    Release(s, held, 0.35);
    return s;
}

Signal Bass(double hz, double held) {
    double length = held + 0.15;
    Signal s(static_cast<size_t>(Samples(length)), 0.0f);
    double w = kTwoPi * hz / kRate;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double phase = w * static_cast<double>(i);
        double v = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase);
        // Drops from full level to 0.75 and stays there while held, so a long note keeps its body
        // after the first push.
        double env = 0.75 + 0.25 * std::exp(-t / 0.25);
        s[i] = static_cast<float>(v * env * Ramp(t, 0.005));
    }
    Release(s, held, 0.04);
    return s;
}

Signal Flute(double hz, double held, std::uint32_t seed) {
    double length = held + 0.3;
    Signal s(static_cast<size_t>(Samples(length)), 0.0f);
    Noise noise(seed);
    // The breath sits one octave above the note, capped at 4000 Hz for high ones.
    Biquad breath(Biquad::Type::Bandpass, std::min(hz * 2.0, 4000.0), 4.0);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // No vibrato for the first 0.2 s, then it grows to 0.4% of the pitch by 0.5 s, so short
        // notes stay straight.
        double depth = t < 0.2 ? 0.0 : std::min(1.0, (t - 0.2) / 0.3) * 0.004;
        phase += kTwoPi * hz * (1.0 + depth * std::sin(kTwoPi * 5.0 * t)) / kRate;
        double v = std::sin(phase) + 0.18 * std::sin(2.0 * phase) + 0.06 * std::sin(3.0 * phase);
        // A little breath, louder at the start of the note as in a real flute.
        v += (0.03 + 0.08 * std::exp(-t / 0.08)) * breath.Process(noise.Next());
        double env = t < 0.05 ? t / 0.05 : 1.0;
        s[i] = static_cast<float>(v * env);
    }
    Release(s, held, 0.08);
    return s;
}

Signal Bell(double hz) {
    double length = 1.8;
    Signal s(static_cast<size_t>(Samples(length)), 0.0f);
    double w = kTwoPi * hz / kRate;
    // From about 2857 Hz upwards a modulator at 3.5 times the note would pass the limit, so it
    // falls back to the note's own frequency.
    double ratio = hz * 3.5 < kHighest ? 3.5 : 1.0;
    // The sidebands of FM reach about (index + 1) modulator widths above the
    // note; high notes get a smaller index so none folds back below 11 kHz.
    double most = std::clamp((kHighest - hz) / (ratio * hz) - 1.0, 0.2, 2.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double phase = w * static_cast<double>(i);
        double index = most * std::exp(-t / 0.25);
        s[i] = static_cast<float>(std::sin(phase + index * std::sin(ratio * phase)) *
                                  std::exp(-t / 0.7) * Ramp(t, 0.001));
    }
    return s;
}

Signal Kick(std::uint32_t seed) {
    Signal s(static_cast<size_t>(Samples(0.35)), 0.0f);
    Noise noise(seed);
    Biquad click(Biquad::Type::Lowpass, 1800.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch drops from 130 Hz towards 45 within a few hundredths of a second; this fall
        // makes the thump, and the 4 ms noise below adds the beater.
        phase += kTwoPi * (45.0 + 85.0 * std::exp(-t / 0.035)) / kRate;
        double v = std::sin(phase) * std::exp(-t / 0.16);
        v += 0.25 * click.Process(noise.Next()) * std::exp(-t / 0.004);
        s[i] = static_cast<float>(v * Ramp(t, 0.001));
    }
    return s;
}

Signal Shaker(std::uint32_t seed) {
    Signal s(static_cast<size_t>(Samples(0.09)), 0.0f);
    Noise noise(seed);
    // Two high-passes in a row: a steep slope keeps the shaker out of the mids.
    Biquad high(Biquad::Type::Highpass, 5500.0, 0.7);
    Biquad higher(Biquad::Type::Highpass, 5500.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Rises over 6 ms and then decays, both pieces meeting at 1, so the noise swells briefly
        // instead of snapping.
        double env = t < 0.006 ? t / 0.006 : std::exp(-(t - 0.006) / 0.025);
        s[i] = static_cast<float>(higher.Process(high.Process(noise.Next())) * env);
    }
    return s;
}

Signal Rim(std::uint32_t seed) {
    Signal s(static_cast<size_t>(Samples(0.15)), 0.0f);
    Noise noise(seed);
    Biquad band(Biquad::Type::Bandpass, 1900.0, 1.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The noise outlasts the 380 Hz tone, which gives only the start a hint of pitch.
        double v = band.Process(noise.Next()) * std::exp(-t / 0.04);
        v += 0.4 * std::sin(kTwoPi * 380.0 * t) * std::exp(-t / 0.02);
        s[i] = static_cast<float>(v * Ramp(t, 0.001));
    }
    return s;
}

}  // namespace

// Only EPiano, Pad, Bass and Flute use the held time, so the other voices ring for their fixed
// length. The seed matters to Flute, Kick, Shaker and Rim alone, and the last three ignore hz.
Signal RenderNote(Instrument instrument, double hz, double seconds, float velocity,
                  std::uint32_t seed) {
    Signal s;
    switch (instrument) {
        case Instrument::Marimba:
            s = Marimba(hz);
            break;
        case Instrument::MusicBox:
            s = MusicBox(hz);
            break;
        case Instrument::Harp:
            s = ModalString(hz, 1.1, 2.6, 0.18);
            break;
        case Instrument::Pizzicato:
            s = ModalString(hz, 0.2, 0.7, 0.3);
            break;
        case Instrument::EPiano:
            s = EPiano(hz, seconds);
            break;
        case Instrument::Pad:
            s = Pad(hz, seconds);
            break;
        case Instrument::Bass:
            s = Bass(hz, seconds);
            break;
        case Instrument::Flute:
            s = Flute(hz, seconds, seed);
            break;
        case Instrument::Bell:
            s = Bell(hz);
            break;
        case Instrument::Kick:
            s = Kick(seed);
            break;
        case Instrument::Shaker:
            s = Shaker(seed);
            break;
        case Instrument::Rim:
            s = Rim(seed);
            break;
    }
    // Needed because a fixed length can end mid-ring: a Bell is still at about 0.08 of its level
    // after 1.8 s.
    FadeTail(s, 0.006);
    // Velocity is plain gain and does not change the tone.
    for (float& v : s) v *= velocity;
    return s;
}
