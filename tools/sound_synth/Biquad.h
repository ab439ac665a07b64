#pragma once

// A second-order filter (the usual "cookbook" low-pass, high-pass and
// band-pass). Set may be called every sample for sweeps.
class Biquad {
  public:
    enum class Type { Lowpass, Highpass, Bandpass };

    Biquad() = default;
    Biquad(Type type, double hz, double q) { Set(type, hz, q); }
    void Set(Type type, double hz, double q);
    float Process(float x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
