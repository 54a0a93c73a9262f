// Mixing cost: 64 looping voices at assorted pitches, each through its own low-pass filter
// whose cutoff moves every frame, as motion-driven sounds do. Prints the share of one core
// that mixing takes in real time at 48 kHz.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/core/Pcg32.h"

namespace {

constexpr int kVoices = 64;
// At 48 kHz a block lasts about 10.7 ms, less than one 60 Hz game frame (800 audio frames), so a
// block never has to cover two parameter changes.
constexpr int kBlockFrames = 512;
constexpr double kSecondsPerRun = 20.0;
constexpr int kFrameRate = 60;

// Makes two seconds of interleaved samples: the same tone in each channel, with separate noise per
// channel. A whole number of hertz gives whole cycles in two seconds (110 Hz: 220), so the tone
// loops without a jump.
std::shared_ptr<const sky::AudioClip> MakeClip(int channels, float hertz, sky::Pcg32& random) {
    const int frames = 2 * sky::Mixer::kSampleRate;
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const double tone = std::sin(2.0 * std::numbers::pi * hertz * i / sky::Mixer::kSampleRate);
        for (int c = 0; c < channels; ++c) {
            const double noise = random.NextDouble() * 2.0 - 1.0;
            samples[static_cast<size_t>(i * channels + c)] =
                static_cast<float>(0.1 * tone + 0.02 * noise);
        }
    }
    return std::make_shared<sky::AudioClip>("bench", sky::Mixer::kSampleRate, channels,
                                            std::move(samples));
}

double RunSeconds() {
    // The fixed seed gives each run the same clips, pitches and parameter changes, so runs differ
    // only in their timing.
    sky::Pcg32 random(7);
    std::vector<std::shared_ptr<const sky::AudioClip>> clips;
    // Three mono clips at 110, 220 and 330 Hz and a stereo one at 440 Hz; the 64 voices share
    // them, 16 to a clip.
    for (int i = 0; i < 4; ++i) clips.push_back(MakeClip(i == 3 ? 2 : 1, 110.0f * (i + 1), random));

    sky::Mixer mixer;
    std::vector<sky::Mixer::VoiceId> voices;
    std::vector<sky::VoiceParams> params(kVoices);
    for (int i = 0; i < kVoices; ++i) {
        voices.push_back(mixer.CreateVoice());
        sky::VoiceParams& p = params[static_cast<size_t>(i)];
        p.loop = true;
        p.pitch = 0.6f + static_cast<float>(random.NextDouble());
        p.volume = 0.2f;
        p.lowPass = true;
        p.cutoffHz = 1500.0f + 3500.0f * static_cast<float>(random.NextDouble());
        mixer.Play(voices.back(), clips[static_cast<size_t>(i) % clips.size()], p);
    }

    std::vector<float> block(kBlockFrames * sky::Mixer::kChannels);
    const int64_t totalFrames = static_cast<int64_t>(kSecondsPerRun * sky::Mixer::kSampleRate);
    const int64_t framesPerGameFrame = sky::Mixer::kSampleRate / kFrameRate;
    int64_t nextParamChange = 0;
    float sink = 0.0f;
    // The clock starts after the clips and voices are made. The parameter changes inside the loop
    // do count.
    const auto start = std::chrono::steady_clock::now();
    for (int64_t done = 0; done < totalFrames; done += kBlockFrames) {
        // Changes fall on block boundaries: due at 0, 800 and 1600, they happen at 0, 1024 and
        // 2048. The due time advances by a fixed 800, so this lateness does not add up.
        if (done >= nextParamChange) {
            nextParamChange += framesPerGameFrame;
            for (int i = 0; i < kVoices; ++i) {
                sky::VoiceParams& p = params[static_cast<size_t>(i)];
                p.cutoffHz = 1500.0f + 3500.0f * static_cast<float>(random.NextDouble());
                // The pitch drifts by at most 0.01 per game frame, within 0.5 to 2.
                p.pitch = std::clamp(
                    p.pitch + 0.02f * static_cast<float>(random.NextDouble() - 0.5), 0.5f, 2.0f);
                mixer.SetParams(voices[static_cast<size_t>(i)], p);
            }
        }
        mixer.Mix(block.data(), kBlockFrames);
        sink += block[0];
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (sink == 12345.0f) std::puts("");  // keeps the work observable
    return elapsed.count();
}

}  // namespace

int main() {
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) runs.push_back(RunSeconds());
    std::sort(runs.begin(), runs.end());
    // The median of three runs over the seconds of audio mixed: 0.5 s for 20 s prints 0.025.
    std::printf("audio voices: %d core_share: %.3f\n", kVoices, runs[1] / kSecondsPerRun);
    return 0;
}
