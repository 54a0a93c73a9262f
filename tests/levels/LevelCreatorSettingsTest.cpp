/*
 * Tests how level settings are written to JSON text and read back. Reading fails on two levels:
 * text that is not a JSON object gives no record at all, while a single unusable field in a valid
 * object just keeps its default. The cases cover field order, exact round trips and the cap on the
 * number of segments.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/LevelCreatorSettings.h"
#include "support/LogCapture.h"

namespace skystack {
namespace {

TEST(LevelCreatorSettingsTest, DefaultRecordRoundTrips) {
    const LevelCreatorSettings defaults;
    const std::string json = defaults.ToJson();
    EXPECT_EQ(json.find(' '), std::string::npos) << "compact: " << json;
    EXPECT_LT(json.find("\"seed\""), json.find("\"cameraSpeed\"")) << "field order: " << json;
    EXPECT_LT(json.find("\"numberOfSegments\""), json.find("\"segments\"")) << json;
    std::optional<LevelCreatorSettings> back = LevelCreatorSettings::FromJson(json);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->seed, 0);
    EXPECT_EQ(back->cameraSpeed, 1.0f);
    EXPECT_EQ(back->sawSpeed, 1.0f);
    EXPECT_EQ(back->numberOfSegments, 5);
    EXPECT_TRUE(back->segments.empty());
}

TEST(LevelCreatorSettingsTest, AnyRecordReadsBackEqual) {
    LevelCreatorSettings settings;
    // The smallest int, written as a subtraction because 2147483648 does not fit in an int and so
    // cannot simply be negated.
    settings.seed = -2147483647 - 1;
    settings.cameraSpeed = 0.1f;
    // Neither 0.1 nor 1/3 is exact in binary, so equality after reading requires enough digits in
    // the text.
    settings.sawSpeed = 1.0f / 3.0f;
    settings.numberOfSegments = 0;
    // Quotes and commas inside a name must be escaped, and an empty name must stay an entry of its
    // own.
    settings.segments = {"segments/Saw01", "with \"quotes\", commas", ""};
    std::optional<LevelCreatorSettings> back = LevelCreatorSettings::FromJson(settings.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, settings);
}

TEST(LevelCreatorSettingsTest, ParsingEdgeCases) {
    sky::test::LogCapture log;
    const struct {
        const char* text;
        bool parses;
        int seed;
        int numberOfSegments;
    } cases[] = {
        {"{}", true, 0, 5},
        {"{\"seed\":12}", true, 12, 5},
        {"{\"numberOfSegments\":20,\"unknown\":true}", true, 0, 20},
        {"{\"seed\":\"7\",\"numberOfSegments\":2}", true, 0, 2},  // a wrong kind keeps the default
        {"{\"numberOfSegments\":2147483647}", true, 0, kMaxLevelSegments},        // would never end
        {"{\"numberOfSegments\":2147483648,\"cameraSpeed\":1e300}", true, 0, 5},  // out of range
        {"{\"seed\":1e999}", false, 0, 0},
        {"", false, 0, 0},
        {"not json", false, 0, 0},
        {"{\"seed\":", false, 0, 0},
        {"[1,2]", false, 0, 0},
        {"null", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::optional<LevelCreatorSettings> parsed = LevelCreatorSettings::FromJson(c.text);
        ASSERT_EQ(parsed.has_value(), c.parses) << c.text;
        // Rejected text gives no record to compare, so the numbers in those rows are unused.
        if (!parsed) continue;
        EXPECT_EQ(parsed->seed, c.seed) << c.text;
        EXPECT_EQ(parsed->numberOfSegments, c.numberOfSegments) << c.text;
    }
}

}  // namespace
}  // namespace skystack
