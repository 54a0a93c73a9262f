/*
 * Writes a plain struct to JSON text and reads it back, driven by the field list that the struct
 * describes once. Reading starts from the values already in the record, so a key that is absent or
 * holds a wrong type leaves its field alone.
 */
#include <gtest/gtest.h>

#include "platform/content/JsonRecord.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

/// Shaped like a level's settings record.
struct SettingsRecord {
    enum class Kind { Plain, Special };
    int seed = 0;
    float cameraSpeed = 1.0f;
    float sawSpeed = 1.0f;
    int numberOfSegments = 5;
    std::vector<std::string> segments;
    Kind kind = Kind::Plain;
    // Compares member by member, floats exactly, so the round-trip test fails on the smallest
    // rounding difference.
    bool operator==(const SettingsRecord&) const = default;

    // The order of these calls is the order of the keys in the output. Range applies to the field
    // named just before it, here numberOfSegments.
    static void DescribeFields(FieldList<SettingsRecord>& fields) {
        fields.Field("seed", &SettingsRecord::seed)
            .Field("cameraSpeed", &SettingsRecord::cameraSpeed)
            .Field("sawSpeed", &SettingsRecord::sawSpeed)
            .Field("numberOfSegments", &SettingsRecord::numberOfSegments)
            .Range(0, 10000)
            .Field("segments", &SettingsRecord::segments)
            .Enum("kind", &SettingsRecord::kind,
                  {{"Plain", Kind::Plain}, {"Special", Kind::Special}});
    }
};

TEST(JsonRecordTest, WritesCompactKeysInFieldOrder) {
    EXPECT_EQ(
        JsonRecord::ToJson(SettingsRecord{}),
        R"({"seed":0,"cameraSpeed":1.0,"sawSpeed":1.0,"numberOfSegments":5,"segments":[],"kind":"Plain"})");
    SettingsRecord record;
    record.seed = -12;
    record.cameraSpeed = 0.1f;
    record.segments = {"a", "b \"quoted\""};
    EXPECT_EQ(
        JsonRecord::ToJson(record),
        R"({"seed":-12,"cameraSpeed":0.1,"sawSpeed":1.0,"numberOfSegments":5,"segments":["a","b \"quoted\""],"kind":"Plain"})");
}

// Each field differs from its default, so one that was not written or not read would show. One
// third needs enough digits to give back the same float, and 2147483647 is the largest int.
TEST(JsonRecordTest, ReadsBackIntoAnEqualRecord) {
    SettingsRecord record;
    record.seed = 2147483647;
    record.cameraSpeed = 1.0f / 3.0f;
    record.sawSpeed = 2.75f;
    record.numberOfSegments = 0;
    record.segments = {"x", "", "z"};
    record.kind = SettingsRecord::Kind::Special;
    SettingsRecord read;
    ASSERT_TRUE(JsonRecord::FromJson(JsonRecord::ToJson(record), read));
    EXPECT_EQ(read, record);
}

// Bad fields do not make the read fail: seed keeps 0 because its value is text, and 20000 is
// clamped to 10000. A whole number is accepted for a float.
TEST(JsonRecordTest, MissingKeysKeepDefaultsAndBadValuesWarn) {
    test::LogCapture log;
    SettingsRecord read;
    ASSERT_TRUE(JsonRecord::FromJson(
        R"({"sawSpeed": 3, "seed": "one", "extra": 1, "numberOfSegments": 20000})", read));
    EXPECT_FLOAT_EQ(read.sawSpeed, 3.0f);
    EXPECT_EQ(read.seed, 0);
    EXPECT_FLOAT_EQ(read.cameraSpeed, 1.0f);
    EXPECT_EQ(read.numberOfSegments, 10000);
    EXPECT_EQ(log.Count(Log::Level::Warning, "CONTENT: JSON record: field seed expects int"), 1);
    EXPECT_EQ(
        log.Count(Log::Level::Warning, "field numberOfSegments is outside 0..10000; using 10000"),
        1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "CONTENT: JSON record: unknown field \"extra\""), 1);
}

TEST(JsonRecordTest, TextThatIsNoObjectLeavesTheRecordUntouched) {
    test::LogCapture log;
    SettingsRecord read;
    read.seed = 9;
    // The unclosed object already holds a complete seed of 1, so the text must be parsed to its
    // end before the record is changed. The array and null are valid JSON of the wrong kind and
    // have no parse position to report.
    for (const char* text : {"", "  ", "[1]", "{\"seed\": 1", "null", "garbage"}) {
        EXPECT_FALSE(JsonRecord::FromJson(text, read)) << text;
        EXPECT_EQ(read.seed, 9) << text;
    }
    EXPECT_EQ(log.Count(Log::Level::Warning, "text:1:"), 2) << "parse errors name the position";
}

}  // namespace
}  // namespace sky
