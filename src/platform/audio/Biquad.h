#pragma once

namespace sky {

/// A second-order IIR filter section (RBJ cookbook coefficients, transposed direct form II).
/// Plain data: the mixer keeps one per voice channel, the synthesiser one per layer.
struct Biquad {
    enum class Kind { LowPass, HighPass, BandPass };

    /// Normalised coefficients (a0 = 1).
    struct Coefficients {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    /// Coefficients for `cutoffHz` at `sampleRate`; the cutoff is kept below Nyquist and q > 0.
    static Coefficients Design(Kind kind, float cutoffHz, float q, float sampleRate);

    /// Filters one sample.
    float Process(float x) {
        const float y = c.b0 * x + z1;
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        return y;
    }
    /// Clears the memory (a new sound starts).
    void Reset() { z1 = z2 = 0.0f; }

    Coefficients c;
    float z1 = 0.0f;
    float z2 = 0.0f;
};

}  // namespace sky
