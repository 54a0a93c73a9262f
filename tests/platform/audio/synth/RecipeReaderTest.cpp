/*
 * Checks how JSON recipes become SynthRecipe and SequenceRecipe values, and what is reported on
 * the way. A RecipeReader gets an optional lookup for sounds named by other recipes and a
 * Diagnostics that it fills while reading. Small mistakes add a warning and reading goes on with a
 * default, a clamped value or the bad part left out; a recipe that can't be used makes the read
 * return false and sets the error. The pattern tests share ReadSequence(), which supplies two
 * instruments, and Line(), which finds the notes of one of them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth/RecipeReader.h"

namespace sky::synth {
namespace {

using nlohmann::json;

// Matches a part of the text in any warning, so tests depend neither on the order of warnings nor
// on their full wording.
bool HasWarning(const Diagnostics& d, const std::string& fragment) {
    for (const std::string& w : d.warnings) {
        if (w.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(RecipeReaderTest, NoteNames) {
    struct Case {
        const char* name;
        float hertz;  // 0: not a note
    };
    // A4 is the reference and each semitone is a factor of 2^(1/12): C4 lies 9 semitones lower,
    // 440 * 2^(-9/12) = 261.626. Lower-case letters and a negative octave are accepted; a missing
    // octave, a stray character or a three-digit octave is not.
    for (const Case c :
         {Case{"A4", 440.0f}, Case{"C4", 261.626f}, Case{"C#3", 138.591f}, Case{"Eb2", 77.782f},
          Case{"a5", 880.0f}, Case{"B-1", 15.434f}, Case{"H2", 0.0f}, Case{"C", 0.0f},
          Case{"C#", 0.0f}, Case{"Cx4", 0.0f}, Case{"C123", 0.0f}, Case{"", 0.0f}}) {
        float hz = 0.0f;
        const bool ok = RecipeReader::NoteFrequency(c.name, hz);
        EXPECT_EQ(ok, c.hertz > 0.0f) << c.name;
        if (ok) {
            EXPECT_NEAR(hz, c.hertz, 0.01f) << c.name;
        }
    }
}

TEST(RecipeReaderTest, TyposAndOutOfRangeValuesWarnWithTheirPlace) {
    Diagnostics d;
    RecipeReader reader(nullptr, d);
    SynthRecipe recipe;
    ASSERT_TRUE(reader.ReadSound(json::parse(R"({
        "duration": 500,
        "layers": [ { "wave": "sine", "frequncy": 300, "volume": "loud" },
                    { "wave": "kazoo", "filter": { "type": "notch" } } ],
        "effects": [ { "type": "flanger" } ]
    })"),
                                 recipe));
    EXPECT_EQ(recipe.duration, 180.0f);
    EXPECT_TRUE(HasWarning(d, "field duration is outside 0.01..180; using 180"))
        << d.warnings.front();
    EXPECT_TRUE(HasWarning(d, "layers[0]: unknown field \"frequncy\""));
    EXPECT_TRUE(HasWarning(d, "layers[0]: field volume expects float, not \"loud\""));
    EXPECT_TRUE(HasWarning(d, "layers[1]: field wave has no value \"kazoo\" (one of sine,"));
    EXPECT_TRUE(HasWarning(d, "layers[1].filter: field type has no value \"notch\""));
    EXPECT_TRUE(HasWarning(d, "effects[0]: field type has no value \"flanger\""));
    // A value of the wrong type leaves the field at its default, while an effect of unknown type
    // is dropped whole, since there is nothing it could run as.
    EXPECT_EQ(recipe.layers[0].volume, 1.0f);
    EXPECT_TRUE(recipe.effects.empty());
}

TEST(RecipeReaderTest, ASoundNeedsLayers) {
    // No layers, an empty list and a top-level array instead of an object are all errors, not
    // warnings.
    for (const char* text : {R"({"duration": 1})", R"({"layers": []})", R"([1, 2])"}) {
        Diagnostics d;
        RecipeReader reader(nullptr, d);
        SynthRecipe recipe;
        EXPECT_FALSE(reader.ReadSound(json::parse(text), recipe)) << text;
        EXPECT_FALSE(d.error.empty()) << text;
    }
}

// `patterns` and `arrangement` are pasted in as JSON text. The instrument without a root, "drum",
// has its lines read as one character per step; "synth", which has one, takes note names separated
// by spaces.
SequenceRecipe ReadSequence(const std::string& patterns, Diagnostics& d,
                            const std::string& arrangement = R"(["p"])") {
    RecipeReader reader(nullptr, d);
    SequenceRecipe recipe;
    const std::string text = R"({"instruments": {
        "drum": {"sound": {"layers": [{"wave": "noise", "decay": 0.05}]}},
        "synth": {"sound": {"layers": [{"frequency": "C4", "sustain": 0.5}]}, "root": "C4"}},
        "patterns": )" + patterns +
                             R"(, "arrangement": )" + arrangement + "}";
    EXPECT_TRUE(reader.ReadSequence(json::parse(text), recipe)) << d.error;
    return recipe;
}

// lines[i] of a pattern belongs to instruments[i], so the name is first turned into an index.
// Looks at the first pattern only. The reference points into `r`, which must outlive it; an
// unknown name gets a static empty list because a temporary could not be returned by reference.
const std::vector<Note>& Line(const SequenceRecipe& r, const std::string& instrument) {
    for (size_t i = 0; i < r.instruments.size(); ++i) {
        if (r.instruments[i].name == instrument) return r.patterns[0].lines[i];
    }
    static const std::vector<Note> none;
    return none;
}

TEST(RecipeReaderTest, DrumLinesAreOneCharacterPerStep) {
    Diagnostics d;
    const SequenceRecipe r = ReadSequence(R"({"p": {"drum": "x..X|o..."}})", d);
    // The bar is a visual divider and takes no step: "x..X|o..." has nine characters but eight
    // steps, so the "o" lands on step 4. The velocities are 0.8 for "x", 1.0 for "X" and 0.5 for
    // "o".
    ASSERT_EQ(r.patterns[0].steps, 8);
    const auto& notes = Line(r, "drum");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].step, 0);
    EXPECT_EQ(notes[0].velocity, 0.8f);
    EXPECT_EQ(notes[1].step, 3);
    EXPECT_EQ(notes[1].velocity, 1.0f);
    EXPECT_EQ(notes[2].step, 4);
    EXPECT_EQ(notes[2].velocity, 0.5f);
}

TEST(RecipeReaderTest, NoteLinesHoldChordsAndAccents) {
    Diagnostics d;
    const SequenceRecipe r = ReadSequence(R"({"p": {"synth": "C4 - - . E4+G4! - Q4 A4?"}})", d);
    ASSERT_EQ(r.patterns[0].steps, 8);
    const auto& notes = Line(r, "synth");
    ASSERT_EQ(notes.size(), 3u);
    // Each "-" lengthens the note before it by a step, so "C4 - -" lasts 3. The "." ends it with a
    // rest.
    EXPECT_EQ(notes[0].steps, 3);
    ASSERT_EQ(notes[1].frequencies.size(), 2u);
    EXPECT_EQ(notes[1].velocity, 1.0f);
    EXPECT_EQ(notes[1].steps, 2);
    // The unreadable "Q4" still uses up its step, so A4 stays on step 7. Note steps count from 0
    // but the warning counts from 1, which is why it also says step 7 for Q4, at index 6.
    EXPECT_EQ(notes[2].step, 7);
    EXPECT_EQ(notes[2].velocity, 0.5f);
    EXPECT_TRUE(HasWarning(d, "step 7: \"Q4\" is not a note"));
}

TEST(RecipeReaderTest, ShorterLinesRepeatToThePatternsLength) {
    Diagnostics d;
    const SequenceRecipe r =
        ReadSequence(R"({"p": {"drum": "x.", "synth": "C4 . . . . . . ."}})", d);
    // The two-step drum line is played four times to fill the eight steps of the synth line.
    std::vector<int> steps;
    for (const Note& n : Line(r, "drum")) steps.push_back(n.step);
    EXPECT_EQ(steps, (std::vector<int>{0, 2, 4, 6}));
}

TEST(RecipeReaderTest, ArrangementProblems) {
    Diagnostics d;
    const SequenceRecipe r =
        ReadSequence(R"({"p": {"drum": "x..."}})", d, R"(["p", ["p", "nope"], "gone"])");
    // A missing name inside a group costs just that name: the second entry survives with "p"
    // alone. "gone" stood by itself, so its whole entry goes, leaving two.
    EXPECT_EQ(r.arrangement.size(), 2u);
    EXPECT_TRUE(HasWarning(d, "arrangement[1]: no pattern named \"nope\""));
    EXPECT_TRUE(HasWarning(d, "arrangement[2]: no pattern named \"gone\""));

    Diagnostics tooLong;
    RecipeReader reader(nullptr, tooLong);
    SequenceRecipe recipe;
    json j = json::parse(R"({"tempo": 20, "instruments": {"drum": {"sound": {"layers": [{}]}}},
                             "patterns": {"p": {"drum": "x..............."}}})");
    j["arrangement"] = json::array();
    // At tempo 20 a beat lasts 3 s and a step, a quarter of it, 0.75 s. Forty plays would reach
    // 180 s with just 6 steps in the pattern, and this one has more than twice that.
    for (int i = 0; i < 40; ++i) j["arrangement"].push_back("p");
    EXPECT_FALSE(reader.ReadSequence(j, recipe));
    EXPECT_NE(tooLong.error.find("longer than 180 seconds"), std::string::npos);
}

TEST(RecipeReaderTest, InstrumentsMayNameAnotherSound) {
    Diagnostics d;
    // The lookup's contract: return true with the recipe in `out`, or false with the reason in
    // `error`, which then turns up among the warnings.
    const RecipeLookup lookup = [](std::string_view name, json& out, std::string& error) {
        if (name == "kit/kick") {
            out = json::parse(R"({"layers": [{"frequency": 60}]})");
            return true;
        }
        if (name == "song") {
            out = json::parse(R"({"patterns": {}})");
            return true;
        }
        error = "no sound named " + std::string(name);
        return false;
    };
    RecipeReader reader(lookup, d);
    SequenceRecipe recipe;
    ASSERT_TRUE(reader.ReadSequence(json::parse(R"({"instruments": {
        "kick": {"sound": "kit/kick"}, "lost": {"sound": "kit/none"}, "loop": {"sound": "song"}},
        "patterns": {"p": {"kick": "x..."}}, "arrangement": ["p"]})"),
                                    recipe));
    // Instruments whose sound is missing or turns out to be a sequence are left out with a
    // warning, and the read still succeeds with the one that remains.
    ASSERT_EQ(recipe.instruments.size(), 1u);
    EXPECT_EQ(recipe.instruments[0].sound.layers[0].frequency.from, 60.0f);
    EXPECT_TRUE(HasWarning(d, "no sound named kit/none"));
    EXPECT_TRUE(HasWarning(d, "song is music, not a sound"));
}

}  // namespace
}  // namespace sky::synth
