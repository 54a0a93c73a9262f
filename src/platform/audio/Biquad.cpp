/*
 * Turns a cutoff and q into normalised filter coefficients, working in double because 1 - cosW
 * nearly cancels at low cutoffs.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {

Biquad::Coefficients Biquad::Design(Kind kind, float cutoffHz, float q, float sampleRate) {
    const double nyquist = 0.5 * static_cast<double>(sampleRate);
    // At 48000 Hz the upper bound is 22800, so a cutoff of 30000 becomes 22800.
    const double f0 = std::clamp(static_cast<double>(cutoffHz), 10.0, nyquist * 0.95);
    const double qq = std::max(static_cast<double>(q), 0.05);
    const double w0 = 2.0 * std::numbers::pi * f0 / static_cast<double>(sampleRate);
    const double cosW = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * qq);
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (kind) {
        case Kind::LowPass:
            // The three sum to 2(1 - cosW), as do the denominator terms, so a steady input passes
            // at gain 1.
            b0 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            b2 = b0;
            break;
        case Kind::HighPass:
            // These sum to zero, which blocks a steady input.
            b0 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            b2 = b0;
            break;
        case Kind::BandPass:  // constant 0 dB peak gain
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 lets Process leave it out.
    const double a0 = 1.0 + alpha;
    Coefficients c;
    c.b0 = static_cast<float>(b0 / a0);
    c.b1 = static_cast<float>(b1 / a0);
    c.b2 = static_cast<float>(b2 / a0);
    c.a1 = static_cast<float>(-2.0 * cosW / a0);
    c.a2 = static_cast<float>((1.0 - alpha) / a0);
    return c;
}

}  // namespace sky
