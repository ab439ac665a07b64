/*
 * Turns each dry sample into one with its room added. The delay lines keep their contents between
 * calls, so samples must arrive in order and separate signals need separate objects.
 */
#include "Reverb.h"

Reverb::Reverb(float size, float damping, float wet)
    : feedback_(0.7f + 0.28f * size), damping_(damping), wet_(wet) {
    // Delay lengths in samples at 22050 Hz, mutually prime-ish so the echoes
    // do not line up into a pitch.
    for (int n : {557, 593, 641, 677, 709, 743}) combs_.push_back({std::vector<float>(n, 0.0f)});
    for (int n : {277, 221, 173, 113}) allpasses_.push_back({std::vector<float>(n, 0.0f)});
}

float Reverb::Process(float x) {
    float input = x * 0.08f;
    float sum = 0.0f;
    for (Comb& c : combs_) {
        float out = c.line[c.at];
        c.store = out * (1.0f - damping_) + c.store * damping_;
        // At sizes up to 1 the feedback is at most 0.98, so every trip round the line comes back
        // quieter.
        c.line[c.at] = input + c.store * feedback_;
        c.at = (c.at + 1) % c.line.size();
        sum += out;
    }
    for (Allpass& a : allpasses_) {
        float delayed = a.line[a.at];
        float out = delayed - sum;
        a.line[a.at] = sum + delayed * 0.5f;
        a.at = (a.at + 1) % a.line.size();
        sum = out;
    }
    return x + wet_ * sum;
}
