/*
 * Synthesises the sound effects as sample buffers, built from oscillators and filtered noise under
 * decaying envelopes. An effect either fills a base layer sample by sample or starts empty, and
 * MixAt then lays shorter pieces over it at given times; a few end with WithRoom for reverb.
 * Phases, filters and noise sources are local to a call, and within it the order of noise draws
 * decides which piece gets which values.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Instrument.h"
#include "Reverb.h"

namespace {

Signal Silence(double seconds) {
    return Signal(static_cast<size_t>(Samples(seconds)), 0.0f);
}

// Adds `in` into `out` from `at` seconds; its last 8 ms fade out, so a piece
// cut off while still ringing does not click.
void MixAt(Signal& out, const Signal& in, double at, float gain) {
    // The output grows to fit the piece and never shrinks, so a caller may start from an empty
    // signal and add pieces in any order. The two arguments must be different signals, since the
    // resize would otherwise change the input too.
    size_t start = static_cast<size_t>(Samples(at));
    if (out.size() < start + in.size()) out.resize(start + in.size(), 0.0f);
    size_t fade = std::min(in.size(), static_cast<size_t>(Samples(0.008)));
    for (size_t i = 0; i < in.size(); ++i) {
        // Counts down to 1, not 0, so the last sample still has a gain of 1/fade. A piece shorter
        // than 8 ms fades over its whole length.
        size_t left = in.size() - i;
        float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
        out[start + i] += in[i] * gain * tail;
    }
}

double T(size_t i) {
    return static_cast<double>(i) / kRate;
}

// An exponential sweep from `from` to `to` Hz over `seconds`, held after.
double Sweep(double t, double from, double to, double seconds) {
    // Equal times give equal frequency ratios: from 400 to 1600 Hz the midpoint is 800, not 1000.
    // Both ends must be above zero.
    double u = std::clamp(t / seconds, 0.0, 1.0);
    return from * std::pow(to / from, u);
}

// A short sine chirp: a bubble, a droplet, a pop.
Signal Chirp(double from, double to, double seconds, double tau) {
    Signal s = Silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        // The phase is summed step by step because the pitch moves; multiplying the current
        // frequency by t would bend the pitch wrongly. The sweep takes the first 60% of the length
        // and the rest stays at the final pitch.
        phase += kTwoPi * Sweep(t, from, to, seconds * 0.6) / kRate;
        s[i] = static_cast<float>(std::sin(phase) * std::exp(-t / tau) * Ramp(t, 0.001));
    }
    return s;
}

// A soft square-ish tone (odd harmonics) for the coin.
Signal CoinTone(double hz, double seconds, double tau) {
    Signal s = Silence(seconds);
    double w = kTwoPi * hz / kRate;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        double p = w * static_cast<double>(i);
        // The second harmonic has its own 50 ms decay, so it colours the strike and leaves the odd
        // harmonics to ring.
        double v = std::sin(p) + 0.3 * std::sin(3.0 * p) + 0.12 * std::sin(5.0 * p) +
                   0.15 * std::sin(2.0 * p) * std::exp(-t / 0.05);
        s[i] = static_cast<float>(v * std::exp(-t / tau) * Ramp(t, 0.002));
    }
    return s;
}

// Lengthens the signal with silence before the reverb runs, so that the echoes have samples to
// ring into; without this they would stop with the dry sound. The samples go through one reverb in
// order, as it carries its past along.
void WithRoom(Signal& s, float size, float wet, double tail) {
    s.resize(s.size() + static_cast<size_t>(Samples(tail)), 0.0f);
    Reverb room(size, 0.4f, wet);
    for (float& v : s) v = room.Process(v);
}

}  // namespace

Signal EffectClick() {
    Signal s = Silence(0.07);
    Noise noise(11);
    Biquad band(Biquad::Type::Bandpass, 3500.0, 1.5);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        // The pitch falls from 2200 Hz towards 700 with a 10 ms time constant, which is heard as a
        // knock and not as a note.
        phase += kTwoPi * (700.0 + 1500.0 * std::exp(-t / 0.01)) / kRate;
        double v = std::sin(phase) * std::exp(-t / 0.012);
        v += 0.5 * band.Process(noise.Next()) * std::exp(-t / 0.003);
        s[i] = static_cast<float>(v * Ramp(t, 0.0008));
    }
    return s;
}

Signal EffectCoin() {
    Signal s;
    // The first note lasts 90 ms and the second enters at 75 ms, so they overlap by 15 ms. The
    // loop below fades the first over its last 110 samples, about 5 ms, down to exactly zero, on
    // top of the fade in MixAt.
    Signal first = CoinTone(MidiHz(83), 0.09, 0.2);  // B5
    for (size_t i = 0; i < 110 && i < first.size(); ++i) {
        first[first.size() - 1 - i] *= static_cast<float>(i) / 110.0f;
    }
    MixAt(s, first, 0.0, 0.8f);
    MixAt(s, CoinTone(MidiHz(88), 0.55, 0.2), 0.075, 1.0f);  // E6
    WithRoom(s, 0.3f, 0.15f, 0.15);
    return s;
}

Signal EffectItem() {
    Signal s;
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int k = 0; k < 4; ++k) {
        // The notes start 60 ms apart and get louder, from 0.7 to 0.94. A Bell rings for its own
        // 1.8 s whatever length is passed here.
        MixAt(s, RenderNote(Instrument::Bell, MidiHz(notes[k]), 0.3, 0.7f + 0.08f * k, 31u + k),
              0.06 * k, 1.0f);
    }
    Noise pick(5);
    for (int k = 0; k < 6; ++k) {
        double hz = 3000.0 + 2000.0 * pick.Uniform();
        MixAt(s, Chirp(hz, hz * 1.05, 0.08, 0.02), 0.15 + 0.08 * k, 0.12f);
    }
    // The last bell would ring until 1.98 s; this cuts the mix to one second before the reverb
    // adds its 0.2 s.
    s.resize(static_cast<size_t>(Samples(1.0)), 0.0f);
    WithRoom(s, 0.4f, 0.2f, 0.2);
    return s;
}

Signal EffectBomb() {
    Signal s = Silence(1.5);
    Noise noise(23);
    Biquad blast;
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        phase += kTwoPi * (38.0 + 70.0 * std::exp(-t / 0.09)) / kRate;
        double thump = std::sin(phase) * std::exp(-t / 0.35) * Ramp(t, 0.002);
        // Retuned for each sample: the low-pass closes from 4000 Hz towards 200, so the blast
        // starts bright and turns into a dull rumble, while the sine below it drops from 108 Hz
        // towards 38.
        blast.Set(Biquad::Type::Lowpass, 200.0 + 3800.0 * std::exp(-t / 0.12), 0.8);
        double roar = blast.Process(noise.Next()) * std::exp(-t / 0.35) * Ramp(t, 0.003);
        s[i] = static_cast<float>(thump + 1.2 * roar);
    }
    // Debris: small knocks thinning out as they fall.
    Noise pick(7);
    // The knocks draw from the same noise source as the roar, after it, so changing the length of
    // the roar changes the debris as well.
    for (int k = 0; k < 18; ++k) {
        // The power crowds the knocks towards the start: a draw of 0.5 becomes 0.33 and lands at
        // about 0.4 s instead of 0.55. It needs draws that are not negative.
        double at = 0.1 + 0.9 * std::pow(pick.Uniform(), 1.6);
        Signal bit = Silence(0.03);
        Biquad band(Biquad::Type::Bandpass, 1500.0 + 2000.0 * pick.Uniform(), 2.0);
        for (size_t i = 0; i < bit.size(); ++i) {
            bit[i] = band.Process(noise.Next()) * static_cast<float>(std::exp(-T(i) / 0.006));
        }
        MixAt(s, bit, at, static_cast<float>(0.5 * std::exp(-at / 0.4)));
    }
    // Soft clipping, done last so that it covers the sum of all layers. An input of 1 stays 1, and
    // however loud the sum gets, the result stays below 1 / tanh(1.5), about 1.105.
    for (float& v : s) v = static_cast<float>(std::tanh(1.5 * v) / std::tanh(1.5));
    return s;
}

Signal EffectFireWater() {
    Signal s = Silence(1.3);
    Noise noise(41), wobble(43);
    Biquad high(Biquad::Type::Highpass, 2200.0, 0.7);
    Biquad fizz(Biquad::Type::Bandpass, 6000.0, 1.2);
    Biquad slow(Biquad::Type::Lowpass, 25.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        // Rises over 20 ms, holds until 0.25 s, then decays; both pieces equal 1 where they meet,
        // so there is no step.
        double env = t < 0.02 ? t / 0.02 : (t < 0.25 ? 1.0 : std::exp(-(t - 0.25) / 0.35));
        // A second noise, slowed to below about 25 Hz, makes the loudness flutter irregularly. It
        // adds to a floor of 0.6, and the min below caps the peaks at 1.4.
        double sizzle = 0.6 + 4.0 * std::abs(slow.Process(wobble.Next()));
        float n = noise.Next();
        double v = (high.Process(n) * 0.7 + fizz.Process(n) * 0.6) * env * std::min(sizzle, 1.4);
        s[i] = static_cast<float>(v);
    }
    Noise pick(47);
    for (int k = 0; k < 6; ++k) {
        double hz = 450.0 + 400.0 * pick.Uniform();
        MixAt(s, Chirp(hz, hz * 1.8, 0.04, 0.012), 0.05 + 0.55 * pick.Uniform(), 0.3f);
    }
    return s;
}

Signal EffectCampfire() {
    Signal s = Silence(1.5);
    Noise noise(53), rumbleNoise(59);
    Biquad band;
    Biquad rumble(Biquad::Type::Lowpass, 150.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        // The band climbs from 250 to 1800 Hz in half a second while the envelope peaks at 0.25 s,
        // so the flame seems to rise as it catches.
        band.Set(Biquad::Type::Bandpass, Sweep(t, 250.0, 1800.0, 0.5), 1.2);
        double env = t < 0.25 ? t / 0.25 : std::exp(-(t - 0.25) / 0.3);
        double whoosh = band.Process(noise.Next()) * env * 2.0;
        double low = rumble.Process(rumbleNoise.Next()) * 3.0 * std::exp(-t / 0.5) * Ramp(t, 0.05);
        s[i] = static_cast<float>(whoosh + low);
    }
    Noise pick(61);
    for (int k = 0; k < 16; ++k) {
        double at = 0.2 + 1.1 * pick.Uniform();
        Signal crack = Silence(0.012);
        // A new filter for each crackle starts with an empty history, so nothing of the previous
        // one leaks in.
        Biquad high(Biquad::Type::Highpass, 1500.0, 0.7);
        for (size_t i = 0; i < crack.size(); ++i) {
            crack[i] = high.Process(noise.Next()) * static_cast<float>(std::exp(-T(i) / 0.002));
        }
        // Later crackles are weaker: one at 0.9 s is scaled by exp(-1), about 0.37. The time is
        // drawn before the loudness, and swapping the two draws would give a different fire.
        MixAt(s, crack, at,
              static_cast<float>((0.4 + 0.5 * pick.Uniform()) * std::exp(-(at - 0.2) / 0.7)));
    }
    return s;
}

Signal EffectPinBlocked() {
    Signal s;
    Noise noise(67);
    // The second knock comes 90 ms after the first, lower and at 0.7 of its level. The noise
    // source lives outside the loop, so the two do not share the same noise.
    for (int k = 0; k < 2; ++k) {
        Signal knock = Silence(0.16);
        Biquad thud(Biquad::Type::Lowpass, 800.0, 0.7);
        double base = k == 0 ? 200.0 : 185.0;
        double phase = 0.0;
        for (size_t i = 0; i < knock.size(); ++i) {
            double t = T(i);
            phase += kTwoPi * (base + 60.0 * std::exp(-t / 0.01)) / kRate;
            double v = (std::sin(phase) + 0.35 * std::sin(2.0 * phase)) * std::exp(-t / 0.045);
            v += 0.4 * thud.Process(noise.Next()) * std::exp(-t / 0.01);
            knock[i] = static_cast<float>(v * Ramp(t, 0.001));
        }
        MixAt(s, knock, 0.09 * k, k == 0 ? 1.0f : 0.7f);
    }
    return s;
}

Signal EffectPinPulled() {
    Signal s = Silence(0.5);
    Noise noise(71);
    Biquad band, ring(Biquad::Type::Bandpass, 3000.0, 8.0);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        band.Set(Biquad::Type::Bandpass, Sweep(t, 900.0, 3500.0, 0.35), 2.5);
        // Full from 0.03 to 0.3 s, then a straight fall to zero at 0.45 s; the max keeps the last
        // 50 ms silent instead of letting the gain turn negative.
        double env = t < 0.03 ? t / 0.03 : (t < 0.3 ? 1.0 : std::max(0.0, 1.0 - (t - 0.3) / 0.15));
        float n = noise.Next();
        phase += kTwoPi * Sweep(t, 350.0, 1100.0, 0.3) / kRate;
        double v = band.Process(n) * 1.6 + ring.Process(n) * 0.8 + 0.25 * std::sin(phase);
        s[i] = static_cast<float>(v * env);
    }
    Signal tick = EffectClick();
    // The click ends at 0.40 s, within the half second, so it does not lengthen the effect.
    MixAt(s, tick, 0.33, 0.5f);
    return s;
}

Signal EffectWin() {
    Signal s;
    const int run[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) {
        // Four rising notes 0.1 s apart lead into a chord at 0.45 s, where the bells play one
        // octave above the electric piano.
        MixAt(s, RenderNote(Instrument::Marimba, MidiHz(run[k]), 0.2, 0.8f, 80u + k), 0.1 * k,
              1.0f);
    }
    for (int note : {84, 88, 91}) {
        MixAt(s, RenderNote(Instrument::Bell, MidiHz(note), 0.8, 0.5f, 90u + note), 0.45, 0.8f);
    }
    for (int note : {72, 76, 79}) {
        MixAt(s, RenderNote(Instrument::EPiano, MidiHz(note), 0.8, 0.6f, 95u + note), 0.45, 0.7f);
    }
    Noise pick(97);
    for (int k = 0; k < 8; ++k) {
        double hz = 2500.0 + 2500.0 * pick.Uniform();
        MixAt(s, Chirp(hz, hz * 1.04, 0.08, 0.025), 0.5 + 0.1 * k, 0.1f);
    }
    // Cuts the chord, whose electric piano would run on to 2.85 s, before the reverb adds 0.3 s,
    // for 2.2 s in all.
    s.resize(static_cast<size_t>(Samples(1.9)), 0.0f);
    WithRoom(s, 0.5f, 0.25f, 0.3);
    return s;
}

Signal EffectLose() {
    Signal s;
    const int notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
    const double lengths[] = {0.24, 0.24, 0.24, 0.8};
    for (int k = 0; k < 4; ++k) {
        double length = lengths[k];
        // The extra 60 ms hold the fade-out. For the first three notes this makes 0.30 s, exactly
        // the spacing used in MixAt, so each ends as the next begins.
        Signal note = Silence(length + 0.06);
        Biquad wah;
        double p = 0.0;
        double hz = MidiHz(notes[k]);
        for (size_t i = 0; i < note.size(); ++i) {
            double t = T(i);
            double u = std::min(1.0, t / length);
            // Half a sine opens the filter from 350 Hz to 1350 in the middle of the note and
            // closes it again, which makes the "wah".
            wah.Set(Biquad::Type::Lowpass, 350.0 + 1000.0 * std::sin(kPi * u), 2.0);
            // Only the long last note wavers, by 1.5% six times a second, once it has settled for
            // 0.2 s.
            double vib = k == 3 && t > 0.2 ? 0.015 * std::sin(kTwoPi * 6.0 * t) : 0.0;
            double dt = hz * (1.0 + vib) / kRate;
            p += dt;
            // One subtraction is enough, because a step is far below a whole cycle: about 0.018
            // for G4.
            if (p >= 1.0) p -= 1.0;
            double saw = 2.0 * p - 1.0;
            double env =
                Ramp(t, 0.02) * (t > length ? std::max(0.0, 1.0 - (t - length) / 0.06) : 1.0);
            note[i] = static_cast<float>(wah.Process(static_cast<float>(saw)) * env);
        }
        MixAt(s, note, 0.3 * k, 1.0f);
    }
    WithRoom(s, 0.4f, 0.2f, 0.3);
    return s;
}

Signal EffectWhoosh() {
    Signal s = Silence(0.5);
    Noise noise(101);
    Biquad band;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        // The second half shifts t because Sweep counts from zero. Both halves meet at 2500 Hz, at
        // the moment the envelope below reaches its peak.
        double hz = t < 0.25 ? Sweep(t, 400.0, 2500.0, 0.25) : Sweep(t - 0.25, 2500.0, 800.0, 0.25);
        band.Set(Biquad::Type::Bandpass, hz, 1.5);
        double env = std::pow(std::sin(kPi * t / 0.5), 2.0);
        s[i] = static_cast<float>(band.Process(noise.Next()) * env);
    }
    return s;
}

Signal EffectPop() {
    // The pitch stops rising at 0.09 s, when the decay has already brought the level to about
    // 0.08, so the rise is nearly all that is heard.
    Signal s = Chirp(280.0, 1100.0, 0.15, 0.035);
    return s;
}

Signal EffectSplash() {
    Signal s = Silence(0.95);
    Noise noise(109);
    Biquad body(Biquad::Type::Bandpass, 1200.0, 0.8);
    Biquad spray(Biquad::Type::Highpass, 3000.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        float n = noise.Next();
        // The same noise sample feeds both filters, but the body dies twice as fast as the spray,
        // so the splash thins to a hiss.
        double v = body.Process(n) * 1.5 * std::exp(-t / 0.12) +
                   spray.Process(n) * 0.35 * std::exp(-t / 0.25);
        s[i] = static_cast<float>(v * Ramp(t, 0.005));
    }
    Noise pick(113);
    for (int k = 0; k < 10; ++k) {
        double hz = 1200.0 + 1400.0 * pick.Uniform();
        double at = 0.05 + 0.65 * pick.Uniform();
        // Later droplets are quieter: 0.39 at 0.05 s, 0.225 at 0.7 s.
        MixAt(s, Chirp(hz, hz * 1.3, 0.03, 0.012), at, static_cast<float>(0.4 - 0.25 * at));
    }
    return s;
}
