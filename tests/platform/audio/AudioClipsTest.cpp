/*
 * Tests loading sounds by name, from JSON recipes, WAV files or clips added in code, and then
 * checks the sounds shipped with the content. The fixture points the content at a temporary
 * folder, where each test writes its files before it calls Load. Results are remembered per
 * content, failures included, so a repeated Load returns the same clip or stays silent. The
 * shipped sounds are found by walking their folder, so new ones are covered without a change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "platform/core/TypeInfo.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

float PeakOf(const AudioClip& clip) {
    float peak = 0.0f;
    const float* s = clip.samples();
    // Samples are interleaved, so frames times channels covers each value of all channels.
    for (int64_t i = 0; i < clip.frames() * clip.channels(); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

/// The jump from the last frame to the first is no bigger than the clip's ordinary steps.
void ExpectSeamless(const AudioClip& clip, const std::string& name) {
    // Compares only the first channel, stepping over the others. It needs at least two frames, or
    // there are no steps to rank.
    const float* s = clip.samples();
    const int c = clip.channels();
    std::vector<float> steps;
    for (int64_t i = 1; i < clip.frames(); ++i)
        steps.push_back(std::fabs(s[i * c] - s[(i - 1) * c]));
    std::sort(steps.begin(), steps.end());
    // The 99.9th percentile and not the maximum, so a few sharp attacks do not loosen the limit.
    // Of 44099 steps it takes index 44054, which leaves the 44 largest out.
    const float ordinary = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s[0] - s[(clip.frames() - 1) * c]), ordinary) << name;
}

class AudioClipsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::AddTestContent(world, world.dataDir()); }
    void Write(const std::string& file, const std::string& text) {
        test::WriteTestFile(world.dataDir() / "sounds" / file, text);
    }
    test::TestWorld world;
};

TEST_F(AudioClipsTest, RecipesLoadOnceWithTheirLengthAndRenderWhenNeeded) {
    Write("beep.sound.json", R"({"duration": 0.5, "peak": 0.7, "layers": [{"frequency": 880}]})");
    const auto clip = AudioClips::Load("beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->channels(), 1);
    // The same pointer, not just an equal clip: the second call is answered from what the first
    // one loaded.
    EXPECT_EQ(AudioClips::Load("beep"), clip);
    EXPECT_NEAR(PeakOf(*clip), 0.7f, 1e-4f);
}

TEST_F(AudioClipsTest, VariantsAreSeparateClips) {
    Write("hit.sound.json", R"({"duration": 0.2, "layers": [{"wave": "noise"}],
                               "variants": [{}, {"duration": 0.3}]})");
    // Variants count from 1 in the order listed, and the plain name is the recipe without a
    // variant. The second overrides the duration of 0.2; the first changes nothing, yet gets
    // different noise.
    const auto first = AudioClips::Load("hit#1");
    const auto second = AudioClips::Load("hit#2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->length(), 0.3f);
    EXPECT_NE(first->samples()[100], AudioClips::Load("hit")->samples()[100]);  // new seed
    EXPECT_EQ(AudioClips::Load("hit#3"), nullptr);
    EXPECT_TRUE(world.log().Contains("has no variant 3 (it has 2)"));
}

TEST_F(AudioClipsTest, WavFilesLoadToo) {
    PcmData pcm;
    pcm.sampleRate = 44100;
    pcm.channels = 2;
    // Two values per frame, so 44100 * 2 values are one second of stereo, matching the length of
    // 1.0 below.
    pcm.samples.assign(44100 * 2, 0.25f);
    const std::vector<uint8_t> bytes = WavFile::Encode(pcm);
    // Built from a range because the bytes contain zeros, which would end a C string early.
    Write("recorded.wav", std::string(bytes.begin(), bytes.end()));
    const auto clip = AudioClips::Load("recorded");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

TEST_F(AudioClipsTest, BadNamesAndBrokenFilesFailOnceWithAReason) {
    struct Case {
        const char* name;
        const char* said;
    };
    // The stray brace is the 15th character of the third line, which is the place the expected
    // message names.
    Write("broken.sound.json", "{\n  \"duration\": 0.5,\n  \"layers\": [ }\n");
    Write("empty.sound.json", R"({"duration": 0.5})");
    Write("noise.wav", "RIFF....not really");
    for (const Case c : {Case{"../secret", "refusing sound name"}, Case{"/etc/passwd", "refusing"},
                         Case{"a//b", "refusing"}, Case{"with space", "refusing"},
                         Case{"missing", "no sound named missing"},
                         Case{"broken", "broken.sound.json:3:15: syntax error"},
                         Case{"empty", "\"layers\" must list at least one layer"},
                         Case{"noise", "not a RIFF/WAVE file"}}) {
        // Cleared for each case, so that the count below covers this name alone.
        world.log().Clear();
        EXPECT_EQ(AudioClips::Load(c.name), nullptr) << c.name;
        // Asked for twice on purpose: the failure is remembered, so the log must still hold just
        // one error.
        EXPECT_EQ(AudioClips::Load(c.name), nullptr) << c.name;
        EXPECT_EQ(world.log().Count(Log::Level::Error), 1) << c.name;
        EXPECT_TRUE(world.log().Contains(c.said)) << c.name << ": " << world.log().lines()[0].text;
    }
}

TEST_F(AudioClipsTest, RecipeWarningsNameTheFileThePlaceAndTheField) {
    Write("typo.sound.json", R"({"layers": [{"frequncy": 300}]})");
    // An unknown field only earns a warning; the clip still loads, with the field left out.
    EXPECT_NE(AudioClips::Load("typo"), nullptr);
    EXPECT_TRUE(world.log().Contains(
        "CONTENT: sounds/typo.sound.json: layers[0]: unknown field \"frequncy\""));
}

TEST(AudioClipsLibraryTest, EachEnginesContentHasItsOwnLibrary) {
    // Held outside both worlds, so the clip itself outlives the first; only its entry in that
    // library goes.
    const auto made = std::make_shared<AudioClip>("made", 1000, 1, std::vector<float>(10, 0.0f));
    {
        test::TestWorld world;
        test::AddTestContent(world, SKYSTACK_CONTENT_DIR);
        AudioClips::Add(made);
        EXPECT_EQ(AudioClips::Load("made"), made);
    }
    test::TestWorld world;
    test::AddTestContent(world, SKYSTACK_CONTENT_DIR);
    EXPECT_EQ(AudioClips::Load("made"), nullptr);
    EXPECT_TRUE(world.log().Contains("no sound named made"));
}

/// Reads a field the way scene files do.
class NoReferences : public ReadContext {
  public:
    // The message is a view that may not last beyond the call, so a string copy is stored.
    void Warn(std::string_view message) override { warnings.emplace_back(message); }
    // Resolves nothing, which is enough here because a clip is authored as a plain name and not as
    // an object reference.
    Object* ResolveReference(const nlohmann::json&, bool) override { return nullptr; }
    std::vector<std::string> warnings;
};

TEST_F(AudioClipsTest, AuthoredClipFieldsLoadByName) {
    Write("beep.sound.json", R"({"duration": 0.1, "layers": [{}]})");
    AudioSource source;
    NoReferences context;
    const FieldInfo* field = AudioSource::StaticType().FindField("clip");
    ASSERT_NE(field, nullptr);
    field->read(source, "beep", context);
    ASSERT_NE(source.clip, nullptr);
    EXPECT_EQ(source.clip->name(), "beep");
    // A name that cannot be loaded clears the clip set before instead of keeping it, and the
    // reason goes to the context as a warning.
    field->read(source, "nothing", context);
    EXPECT_EQ(source.clip, nullptr);
    EXPECT_EQ(context.warnings, std::vector<std::string>{"no sound named nothing"});
}

const std::filesystem::path kShippedSounds =
    std::filesystem::path(SKYSTACK_CONTENT_DIR) / AudioClips::kFolder;

TEST(ShippedSoundsTest, EverySoundLoadsCleanlyAndIsHeard) {
    test::TestWorld world;
    test::AddTestContent(world, SKYSTACK_CONTENT_DIR);
    const std::filesystem::path& root = kShippedSounds;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".sound.json";
        // The size is tested first so that the subtraction cannot wrap below zero; a file named
        // just like the suffix has no sound name and is skipped too.
        if (file.size() <= suffix.size() || file.substr(file.size() - suffix.size()) != suffix)
            continue;
        // Subfolders become part of the name, with forward slashes on every platform:
        // music/a.sound.json gives music/a.
        std::string name = std::filesystem::relative(entry.path(), root).generic_string();
        name.resize(name.size() - suffix.size());
        std::ifstream in(entry.path());
        const nlohmann::json recipe = nlohmann::json::parse(in);
        const size_t variants = recipe.contains("variants") ? recipe["variants"].size() : 0;
        // Runs up to and including the number of variants, as 0 stands for the plain name: two
        // variants mean three loads.
        for (size_t v = 0; v <= variants; ++v) {
            const std::string full = v == 0 ? name : name + "#" + std::to_string(v);
            const auto clip = AudioClips::Load(full);
            ASSERT_NE(clip, nullptr) << full;
            const float peak = PeakOf(*clip);
            EXPECT_GT(peak, 0.3f) << full;
            EXPECT_LE(peak, 1.0f) << full;
            // A recipe's own "loop" value decides; without one, having "patterns" makes it a loop.
            const bool looped = recipe.value("loop", recipe.contains("patterns"));
            if (looped) ExpectSeamless(*clip, full);
            ++checked;
        }
    }
    // Guards against passing with nothing checked, as would happen if the folder held no recipes.
    EXPECT_GT(checked, 20);
    EXPECT_EQ(world.log().Count(Log::Level::Warning), 0) << world.log().lines()[0].text;
    EXPECT_EQ(world.log().Count(Log::Level::Error), 0);
}

TEST(ShippedSoundsTest, MusicLoopsAreStereoAndTwentyToFortySecondsLong) {
    test::TestWorld world;
    test::AddTestContent(world, SKYSTACK_CONTENT_DIR);
    int loops = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kShippedSounds / "music")) {
        std::string stem = entry.path().filename().string();
        // Cuts the suffix by length alone, so this relies on the music folder holding only recipe
        // files.
        stem.resize(stem.size() - std::string(".sound.json").size());
        const auto clip = AudioClips::Load("music/" + stem);
        ASSERT_NE(clip, nullptr) << stem;
        EXPECT_EQ(clip->channels(), 2) << stem;
        EXPECT_GE(clip->length(), 20.0f) << stem;
        EXPECT_LE(clip->length(), 40.0f) << stem;
        ++loops;
    }
    EXPECT_GE(loops, 2);
}

}  // namespace
}  // namespace sky
