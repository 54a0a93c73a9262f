/*
 * Builds short known signals and measures what a mixer makes of them. A test makes a clip whose
 * samples it can predict, pulls the mixed output into one interleaved buffer, and takes its
 * loudness or peak.
 */
#include "support/AudioTestClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky::test {

std::shared_ptr<const AudioClip> SineClip(float hertz, float seconds, float amplitude) {
    // Rounded, since plain truncation could lose a frame when the product lands just below a whole
    // number.
    const int frames = static_cast<int>(std::lround(seconds * Mixer::kSampleRate));
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<size_t>(i)] =
            amplitude *
            static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * i / Mixer::kSampleRate));
    }
    return std::make_shared<AudioClip>("sine", Mixer::kSampleRate, 1, std::move(samples));
}

std::shared_ptr<const AudioClip> ConstantClip(int frames, float value) {
    return std::make_shared<AudioClip>("constant", Mixer::kSampleRate, 1,
                                       std::vector<float>(static_cast<size_t>(frames), value));
}

std::vector<float> Pull(Mixer& mixer, int frames, int block) {
    std::vector<float> out(static_cast<size_t>(frames) * Mixer::kChannels);
    for (int done = 0; done < frames; done += block) {
        // The last block is cut to what remains: 1000 frames in blocks of 512 are pulled as 512
        // and 488. The block size must be above zero, or the loop would not advance.
        mixer.Mix(out.data() + static_cast<size_t>(done) * Mixer::kChannels,
                  std::min(block, frames - done));
    }
    return out;
}

double LeftRms(const std::vector<float>& samples, size_t skip) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = skip * Mixer::kChannels; i < samples.size(); i += Mixer::kChannels) {
        sum += static_cast<double>(samples[i]) * samples[i];
        ++n;
    }
    // Skipping past the end leaves nothing to average and gives 0 instead of a division by zero.
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace sky::test
