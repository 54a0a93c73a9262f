/*
 * Scales each stereo frame by one gain that is carried over between calls, so successive blocks
 * must belong to one continuous stream.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace sky {

Limiter::Limiter(float ceilingDb, float releaseSeconds, int sampleRate)
    : _ceiling(std::clamp(std::pow(10.0f, ceilingDb / 20.0f), 0.0f, 1.0f)),
      _recovery(releaseSeconds > 0.0f && sampleRate > 0
                    ? std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))
                    : 0.0f) {}

void Limiter::Process(float* interleaved, int frames) {
    float gain = _gain;
    for (int i = 0; i < frames; ++i) {
        float& left = interleaved[2 * i];
        float& right = interleaved[2 * i + 1];
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        // Recovery precedes the peak test; with _recovery 0.9, a gain of 0.5 becomes 0.55.
        gain = 1.0f - (1.0f - gain) * _recovery;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // Peak is above 0 here, so the division is defined: ceiling 0.8 and peak 2 give 0.4.
        if (peak * gain > _ceiling) gain = _ceiling / peak;
        // The clamp catches the last rounding of the product.
        left = std::clamp(left * gain, -_ceiling, _ceiling);
        right = std::clamp(right * gain, -_ceiling, _ceiling);
    }
    _gain = gain;
}

}  // namespace sky
