/*
 * Renders small recipes and measures the samples, as exact waveforms would tie the tests to
 * details of the synthesis. Sound() and Sequence() parse JSON through RecipeReader and insist on
 * no warnings, so a typo in a test's recipe can't pass unnoticed. The results go to Synthesizer or
 * RenderSequence, and Hertz() and PeakBetween() then estimate pitch and loudness in a time window.
 * The last two tests cover PrepareRecipe, which gives the length before any rendering, and the
 * handling of numbered variants.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/RecipeReader.h"
#include "platform/audio/synth/Sequencer.h"
#include "platform/audio/synth/SoundRecipe.h"
#include "platform/audio/synth/Synthesizer.h"

namespace sky::synth {
namespace {

using nlohmann::json;

SynthRecipe Sound(const char* text) {
    Diagnostics d;
    RecipeReader reader(nullptr, d);
    SynthRecipe recipe;
    EXPECT_TRUE(reader.ReadSound(json::parse(text), recipe)) << d.error;
    // front() is evaluated only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
    return recipe;
}

SequenceRecipe Sequence(const char* text) {
    Diagnostics d;
    RecipeReader reader(nullptr, d);
    SequenceRecipe recipe;
    EXPECT_TRUE(reader.ReadSequence(json::parse(text), recipe)) << d.error;
    EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
    return recipe;
}

/// Upward zero crossings per second between `from` and `to` seconds.
double Hertz(const std::vector<float>& s, double from, double to, int stride = 1) {
    int crossings = 0;
    const size_t a = static_cast<size_t>(from * kRenderRate);
    const size_t b = static_cast<size_t>(to * kRenderRate);
    for (size_t i = a + 1; i < b; ++i) {
        if (s[(i - 1) * stride] < 0.0f && s[i * stride] >= 0.0f) ++crossings;
    }
    return crossings / (to - from);
}

// Expects one channel. The window is cut at the end of the sound, and one that lies wholly beyond
// it gives 0, so an upper limit on the peak says nothing there.
float PeakBetween(const std::vector<float>& s, double from, double to) {
    float peak = 0.0f;
    for (size_t i = static_cast<size_t>(from * kRenderRate);
         i < std::min(s.size(), static_cast<size_t>(to * kRenderRate)); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
    }
    return peak;
}

TEST(SynthesizerTest, ASineLayerHasItsPitchAndTheSoundItsDuration) {
    for (const char* wave : {"sine", "triangle", "square", "saw"}) {
        const std::string text = std::string(R"({"duration": 0.5, "layers": [{"wave": ")") + wave +
                                 R"(", "frequency": "A4", "sustain": 1, "release": 0.01}]})";
        const std::vector<float> s = Synthesizer::RenderSound(Sound(text.c_str()));
        ASSERT_EQ(s.size(), 24000u) << wave;
        // The window leaves out the attack and the release. It holds 176 cycles at 440 Hz, and the
        // tolerance of 6 Hz is a little over two crossings.
        EXPECT_NEAR(Hertz(s, 0.05, 0.45), 440.0, 6.0) << wave;
    }
}

TEST(SynthesizerTest, PitchSweepsGlideFromStartToEnd) {
    const std::vector<float> s = Synthesizer::RenderSound(Sound(
        R"({"duration": 1, "layers": [{"frequency": 200, "frequencyEnd": 800, "sweep": 0.5,
            "sustain": 1}]})"));
    // The first window is so short that one crossing counts for 20 Hz, hence the wide tolerance.
    // The second starts after the 0.5 s sweep has ended, when the pitch must rest at 800.
    EXPECT_NEAR(Hertz(s, 0.0, 0.05), 210.0, 25.0);
    EXPECT_NEAR(Hertz(s, 0.6, 0.95), 800.0, 10.0);
}

TEST(SynthesizerTest, OneShotsDecayAndSustainedNotesHoldForTheirGate) {
    const SynthRecipe pluck =
        Sound(R"({"layers": [{"frequency": 300, "attack": 0.001, "decay": 0.1}]})");
    const std::vector<float> shortNote = Synthesizer::RenderNote(pluck, 0.02f, 1.0f, 1);
    const std::vector<float> longNote = Synthesizer::RenderNote(pluck, 2.0f, 1.0f, 1);
    EXPECT_EQ(shortNote.size(), longNote.size());  // a one-shot ignores the gate
    // Without a sustain level the length is attack plus decay, 0.001 + 0.1 s, for both the 0.02 s
    // and the 2 s gate.
    EXPECT_NEAR(shortNote.size() / double(kRenderRate), 0.101, 0.001);

    const SynthRecipe organ = Sound(
        R"({"layers": [{"frequency": 300, "attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.1}]})");
    const std::vector<float> held = Synthesizer::RenderNote(organ, 0.5f, 1.0f, 1);
    // A sustained note lasts its gate plus its release: 0.5 + 0.1 s. Attack and decay are over by
    // 0.06 s, so from 0.3 to 0.5 s the peak is the sustain level, and in the last 0.02 s the
    // release has nearly finished.
    EXPECT_NEAR(held.size() / double(kRenderRate), 0.6, 0.001);
    EXPECT_NEAR(PeakBetween(held, 0.3, 0.5), 0.5f, 0.03f);
    EXPECT_LT(PeakBetween(held, 0.58, 0.6), 0.1f);
}

TEST(SynthesizerTest, TheSameSeedGivesTheSameSound) {
    const SynthRecipe noise =
        Sound(R"({"duration": 0.1, "seed": 3, "layers": [{"wave": "noise"}]})");
    // Compares sample by sample with no tolerance: noise must come from the recipe's seed alone,
    // not from state left by an earlier render.
    EXPECT_EQ(Synthesizer::RenderSound(noise), Synthesizer::RenderSound(noise));
    SynthRecipe other = noise;
    other.seed = 4;
    EXPECT_NE(Synthesizer::RenderSound(noise), Synthesizer::RenderSound(other));
}

TEST(SynthesizerTest, ALoopedSoundLeadsFromItsEndIntoItsStart) {
    const std::vector<float> s = Synthesizer::RenderSound(Sound(
        R"({"duration": 0.5, "loop": true, "crossfade": 0.05,
            "layers": [{"frequency": 333, "sustain": 1, "attack": 0, "release": 0}]})"));
    ASSERT_EQ(s.size(), 24000u);
    float worstStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i)
        worstStep = std::max(worstStep, std::fabs(s[i] - s[i - 1]));
    // Playback jumps from the last sample to the first, and a jump larger than the steps inside
    // the tone would be heard as a click. The largest inner step, plus 5 percent, is therefore the
    // limit.
    EXPECT_LE(std::fabs(s.front() - s.back()), worstStep * 1.05f);
    EXPECT_GT(PeakBetween(s, 0.0, 0.01), 0.5f);  // no fade-in at the seam
}

TEST(SynthesizerTest, EchoRepeatsAfterItsDelay) {
    const std::vector<float> s = Synthesizer::RenderSound(Sound(
        R"({"duration": 1, "layers": [{"frequency": 500, "decay": 0.05}],
            "effects": [{"type": "echo", "delay": 0.4, "feedback": 0, "mix": 0.5}]})"));
    // The layer has died away well before 0.2 s, so the gap must be silent and whatever sounds
    // from 0.4 s on is the echo. Zero feedback leaves a single repeat.
    EXPECT_LT(PeakBetween(s, 0.2, 0.39), 1e-4f);
    EXPECT_GT(PeakBetween(s, 0.4, 0.45), 0.2f);
}

TEST(SynthesizerTest, ReverbRingsOnAfterTheSound) {
    const std::vector<float> s = Synthesizer::RenderSound(Sound(
        R"({"duration": 1.5, "layers": [{"wave": "noise", "decay": 0.05}],
            "effects": [{"type": "reverb", "size": 0.8, "mix": 0.5}]})"));
    // The noise itself is over after little more than 0.05 s, so the level measured here comes
    // from the reverb.
    EXPECT_GT(PeakBetween(s, 0.3, 0.6), 0.01f);
}

constexpr const char* kLoopedDrums = R"({"tempo": 120, "instruments": {
    "tick": {"sound": {"layers": [{"frequency": 1000, "decay": 0.2}]}}},
    "patterns": {"p": {"tick": "........x......x"}}, "arrangement": ["p", "p"]})";

TEST(SynthesizerTest, ALoopingSequenceIsExactlyItsStepsLongAndWrapsItsTails) {
    const SequenceRecipe recipe = Sequence(kLoopedDrums);
    const std::vector<float> stereo = RenderSequence(recipe);
    // 32 steps of an eighth of a second.
    ASSERT_EQ(SequenceFrames(recipe), 4u * kRenderRate);
    ASSERT_EQ(stereo.size(), 2u * 4 * kRenderRate);
    // The tick on the very last step rings on into the start of the loop, which has none.
    std::vector<float> left(stereo.size() / 2);
    // The output interleaves left and right, while PeakBetween counts one sample per frame. Given
    // the stereo buffer directly, it would look at half the intended time.
    for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    // The last tick begins at 3.875 s and ends at 4.077 s, so 0.077 s of it wraps round, and the
    // window of 0.06 s lies inside that tail.
    EXPECT_GT(PeakBetween(left, 0.0, 0.06), 0.05f);

    // The recipe text doesn't mention looping, so the first half tested the default. With it off,
    // the tail extends the sound instead of wrapping.
    SequenceRecipe once = recipe;
    once.loop = false;
    const std::vector<float> unlooped = RenderSequence(once);
    // The last tick starts at 3.875 s and lasts its 2 ms attack and 200 ms decay.
    EXPECT_EQ(SequenceFrames(once), static_cast<size_t>(4.077 * kRenderRate));
    std::vector<float> leftOnce(unlooped.size() / 2);
    for (size_t i = 0; i < leftOnce.size(); ++i) leftOnce[i] = unlooped[2 * i];
    // Exactly zero, since the first tick comes on step 8, a full second in, and no tail may be
    // mixed into the start.
    EXPECT_EQ(PeakBetween(leftOnce, 0.0, 0.06), 0.0f);
    EXPECT_GT(PeakBetween(leftOnce, 3.9, 4.0), 0.05f);
}

TEST(SynthesizerTest, PreparedRecipesKnowTheirLengthBeforeRendering) {
    Diagnostics d;
    PreparedRecipe sound;
    ASSERT_TRUE(PrepareRecipe(json::parse(R"({"duration": 0.25, "peak": 0.5, "layers": [{}]})"),
                              nullptr, sound, d));
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.frames, 12000);
    const std::vector<float> samples = sound.render();
    ASSERT_EQ(samples.size(), 12000u);
    // The rendered sound is scaled so that its highest sample meets the recipe's "peak".
    EXPECT_NEAR(*std::max_element(samples.begin(), samples.end()), 0.5f, 1e-4f);

    PreparedRecipe music;
    ASSERT_TRUE(PrepareRecipe(json::parse(kLoopedDrums), nullptr, music, d));
    EXPECT_EQ(music.channels, 2);
    // Frames count moments in time, not samples: the stereo buffer holds twice this number.
    EXPECT_EQ(music.frames, 4 * kRenderRate);
}

TEST(SynthesizerTest, VariantsPatchTheRecipeAndMoveTheSeed) {
    const json base = json::parse(R"({"seed": 10, "pitch": 1, "layers": [{}],
        "variants": [{}, {"pitch": 2, "seed": 99}]})");
    json out;
    std::string error;
    ASSERT_TRUE(ApplyVariant(base, 1, out, error));
    // Variants count from 1 and an empty patch still moves the seed by the variant's number, 10 +
    // 1, so that variants differ without further settings. A seed in the patch itself wins, as 99
    // does below.
    EXPECT_EQ(out["seed"], 11);
    // The list is removed from the result, which leaves a plain recipe.
    EXPECT_FALSE(out.contains("variants"));
    ASSERT_TRUE(ApplyVariant(base, 2, out, error));
    EXPECT_EQ(out["pitch"], 2);
    EXPECT_EQ(out["seed"], 99);
    EXPECT_FALSE(ApplyVariant(base, 3, out, error));
    EXPECT_NE(error.find("no variant 3 (it has 2)"), std::string::npos);

    std::string name;
    int variant = 0;
    EXPECT_TRUE(SplitVariant("kit/hat#2", name, variant));
    EXPECT_EQ(name, "kit/hat");
    EXPECT_EQ(variant, 2);
    // The part after "#" must be a usable variant number: nothing at all, 0, a letter and 100 are
    // refused.
    for (const char* bad : {"hat#", "hat#0", "hat#x", "hat#100"}) {
        EXPECT_FALSE(SplitVariant(bad, name, variant)) << bad;
    }
}

}  // namespace
}  // namespace sky::synth
