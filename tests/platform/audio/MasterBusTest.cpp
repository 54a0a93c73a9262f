/*
 * Covers the last stages of the mix: how a pan becomes two channel gains, how the limiter keeps
 * the output under its ceiling, and how a source's place relative to the listener becomes a pan.
 * The first two are tested on their own with plain numbers and buffers. The listener test runs the
 * whole path, from a scene position through one frame to pulled samples, and takes PanGains as its
 * reference for the expected levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/StereoPan.h"
#include "support/AudioTestClips.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

using test::ConstantClip;
using test::Peak;
using test::Pull;
using test::SineClip;

// The gain of a sound at one side. Its square is 2, the same total power as unity in both channels
// at the centre.
constexpr float kSqrt2 = std::numbers::sqrt2_v<float>;

// Silence gives minus infinity, which still passes an upper bound.
float Db(float level) { return 20.0f * std::log10(level); }

/// Root mean square of one channel of interleaved stereo.
double ChannelRms(const std::vector<float>& samples, int channel) {
    double sum = 0.0;
    // Left and right alternate, so starting at the channel number and going on by two stays within
    // one channel.
    for (size_t i = static_cast<size_t>(channel); i < samples.size(); i += 2)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(samples.size() / 2));
}

TEST(StereoPanTest, EqualPowerWithUnityAtTheCentre) {
    struct Case {
        float pan;
        float left;
        float right;
    };
    // Pan runs over a quarter circle. At -0.5 the angle is 22.5 degrees, giving gains of about
    // 1.307 and 0.541, whose squares add up to 2. A pan that is not a number counts as the centre.
    const float half = std::numbers::pi_v<float> * 0.125f;  // a quarter of the way across
    const Case cases[] = {
        {-1.0f, kSqrt2, 0.0f},
        {-0.5f, kSqrt2 * std::cos(half), kSqrt2 * std::sin(half)},
        {0.0f, 1.0f, 1.0f},
        {0.5f, kSqrt2 * std::sin(half), kSqrt2 * std::cos(half)},
        {1.0f, 0.0f, kSqrt2},
        {3.0f, 0.0f, kSqrt2},  // beyond the side: the side
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const StereoGains g = PanGains(c.pan);
        EXPECT_NEAR(g.left, c.left, 1e-6f) << "pan " << c.pan;
        EXPECT_NEAR(g.right, c.right, 1e-6f) << "pan " << c.pan;
        EXPECT_NEAR(g.left * g.left + g.right * g.right, 2.0f, 1e-5f) << "pan " << c.pan;
    }
    EXPECT_EQ(PanGains(0.0f).left, 1.0f) << "exactly unity, as an unpanned sound";
}

TEST(LimiterTest, NothingLeavesAboveTheCeilingAndQuietSoundPassesUntouched) {
    struct Case {
        const char* name;
        std::vector<float> input;  // interleaved stereo
        bool untouched;
    };
    const auto sine = [](float amplitude, int frames) {
        std::vector<float> s;
        for (int i = 0; i < frames; ++i) {
            const float v = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f *
                                                 static_cast<float>(i) / 48000.0f);
            s.push_back(v);
            // The right channel mirrors the left, so both signs of the wave meet the limiter in
            // every frame.
            s.push_back(-v);
        }
        return s;
    };
    std::vector<float> spike(9600, 0.0f);
    // Index 4000 is the left sample of frame 2000, with silence before and after it. The limiter
    // has to catch it with no build-up.
    spike[4000] = 10.0f;
    std::vector<float> square;
    // Each frame gets the same value twice, once per channel, and the sign flips every 50 frames.
    for (int i = 0; i < 4800; ++i) square.insert(square.end(), 2, i % 100 < 50 ? 4.0f : -4.0f);
    const Case cases[] = {
        {"a quiet tone", sine(0.5f, 4800), true},
        {"a tone just under the ceiling", sine(0.89f, 4800), true},
        {"a tone 6 dB over full scale", sine(2.0f, 4800), false},
        {"one huge sample in silence", spike, false},
        {"a square wave far over", square, false},
    };
    for (const Case& c : cases) {
        // A ceiling of -1 dB is a level of about 0.891, so the tone at 0.89 passes just below it.
        // A new limiter for each case keeps one case's lowered gain out of the next.
        Limiter limiter(-1.0f, 0.08f, 48000);
        std::vector<float> out = c.input;
        limiter.Process(out.data(), static_cast<int>(out.size() / 2));
        EXPECT_LE(Db(Peak(out)), -1.0f + 1e-4f) << c.name;
        if (c.untouched) {
            // Exact equality: below the ceiling the samples must not even be rounded.
            EXPECT_EQ(out, c.input) << c.name;
        }
    }
}

TEST(LimiterTest, GainRecoversAfterAPeakAndBadSamplesBecomeSilence) {
    Limiter limiter(-1.0f, 0.08f, 48000);
    std::vector<float> block{4.0f, 4.0f};
    limiter.Process(block.data(), 1);
    // The gain drops at once, within the single frame: 0.891 / 4 is about 0.223.
    EXPECT_NEAR(limiter.gain(), limiter.ceiling() / 4.0f, 1e-6f);
    std::vector<float> silence(48000 * 2, 0.0f);  // a second: more than ten time constants
    limiter.Process(silence.data(), 48000);
    EXPECT_GT(limiter.gain(), 0.999f);
    // Samples that are not finite must come out as zeros, since a comparison with the ceiling
    // cannot tame a value that is not a number.
    std::vector<float> bad{std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    limiter.Process(bad.data(), 1);
    EXPECT_EQ(bad, (std::vector<float>{0.0f, 0.0f}));
}

TEST(AudioListenerTest, SoundsPanByTheirXPositionAroundTheListener) {
    struct Case {
        const char* name;
        float x;
        bool positional;
        bool listener;
        float pan;  // expected
    };
    // The pan is x over the half width, held to one side at most, times the stereo width: 2.7 /
    // 5.4 * 0.6 = 0.3, and x = 20 stops at 0.6. The same x gives the centre when the source is not
    // positional or nobody listens.
    const Case cases[] = {
        {"at the listener", 0.0f, true, true, 0.0f},
        {"at the left edge of the view", -5.4f, true, true, -0.6f},
        {"halfway to the right", 2.7f, true, true, 0.3f},
        {"beyond the right edge", 20.0f, true, true, 0.6f},
        {"not positional", -5.4f, false, true, 0.0f},
        {"with no listener", -5.4f, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh world per case, so that no listener is left over for the case without one.
        test::TestWorld world;
        if (c.listener) {
            AudioListener* listener = world.Create("Camera")->AddComponent<AudioListener>();
            listener->halfWidth = 5.4f;
            listener->stereoWidth = 0.6f;
        }
        SceneObject* object = world.Create("Sound");
        object->transform().SetPosition({c.x, 3.0f, 0.0f});
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->positional = c.positional;
        source->clip = ConstantClip(48000, 0.25f);
        source->Play();
        world.Step();  // the position reaches the sound at the end of the frame
        const std::vector<float> out = Pull(AudioModule::Of(world.engine()).mixer(), 2048);
        const StereoGains expected = PanGains(c.pan);
        // The RMS of a constant signal is its level, so each channel shows its gain directly. At
        // pan -0.6 the left is about 0.25 * 1.345 = 0.336.
        EXPECT_NEAR(ChannelRms(out, 0), 0.25 * expected.left, 1e-3) << c.name;
        EXPECT_NEAR(ChannelRms(out, 1), 0.25 * expected.right, 1e-3) << c.name;
    }
}

}  // namespace
}  // namespace sky
