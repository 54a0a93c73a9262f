/*
 * Checks the JSON helpers at their limits: nesting depth, number range, conversion to narrower
 * types and the length of previews. Texts just inside a limit must parse, and those just outside
 * must fail with a position and a short message. A refused conversion has to leave its target
 * alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

namespace sky {
namespace {

TEST(JsonTest, TextsWithinTheLimitsParse) {
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    // Brackets and huge numbers inside strings or comments count towards no limit. A number too
    // small to represent, such as -1e-999, is accepted, unlike one that is too large. The last
    // argument has to be true for the comments in the third text.
    for (const std::string& text :
         {deepest, std::string(R"({"a": "[[[[ 1e999 {{{{", "b": 1e308, "c": -1e-999})"),
          std::string("// 1e999 [[[[\n/* ]]]] 1e999 */ [2.5e-3, -0, 1E+2]")}) {
        const ParsedJson parsed = ParseJsonText(text, "t.json", true);
        EXPECT_TRUE(parsed.value.has_value()) << parsed.error;
    }
}

TEST(JsonTest, HostileTextsAreRefusedWithTheirPositionAndAShortMessage) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {std::string(kMaxJsonDepth + 1, '['), "t.json:1:129: arrays and objects nest deeper"},
        {"[\n" + std::string(100000, '{'), "t.json:2:128: arrays and objects nest deeper"},
        {R"({"a": [1, 1e999]})", "t.json:1:11: the number 1e999 is out of range"},
        {"[-" + std::string(400, '9') + "]", "t.json:1:2: the number -99999"},
        {"\"" + std::string(100000, 'x'), "t.json:1:100002: syntax error"},
        {"[1, 2,, 3]", "t.json:1:7: syntax error"},
    };
    for (const Case& c : cases) {
        const ParsedJson parsed = ParseJsonText(c.text, "t.json", false);
        EXPECT_FALSE(parsed.value.has_value());
        EXPECT_EQ(parsed.failure, ParsedJson::Failure::Syntax);
        // Only the start of the message is compared; searching backwards from position 0 can match
        // nowhere else.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
        EXPECT_LT(parsed.error.size(), 4 * kPreviewChars) << "never the whole input";
    }
}

TEST(JsonTest, NumbersConvertOnlyWithinTheTargetRange) {
    const auto parse = [](const char* text) { return nlohmann::json::parse(text); };
    float f = 7.0f;
    EXPECT_TRUE(JsonToFloat(parse("3.4e38"), f));
    EXPECT_TRUE(JsonToFloat(parse("-12"), f) && f == -12.0f);
    for (const char* refused : {"1e300", "-3.5e38", "\"1\"", "true", "null"}) {
        f = 7.0f;
        EXPECT_FALSE(JsonToFloat(parse(refused), f)) << refused;
        EXPECT_EQ(f, 7.0f) << "untouched";
    }
    int i = 7;
    EXPECT_TRUE(JsonToNumber(parse("-2147483648"), i) && i == INT32_MIN);
    EXPECT_TRUE(JsonToNumber(parse("2147483647"), i) && i == INT32_MAX);
    // 1e3 is a whole number, yet its exponent makes the parser store it as floating point, so it
    // is refused like 1.5.
    for (const char* refused :
         {"2147483648", "-2147483649", "18446744073709551615", "1.5", "1e3"}) {
        EXPECT_FALSE(JsonToNumber(parse(refused), i)) << refused;
    }
    uint8_t small = 0;
    EXPECT_FALSE(JsonToNumber(parse("256"), small));
    EXPECT_FALSE(JsonToNumber(parse("-1"), small));
    uint64_t wide = 0;
    EXPECT_TRUE(JsonToNumber(parse("18446744073709551615"), wide) && wide == UINT64_MAX);
}

TEST(JsonTest, PreviewsAreShortAndWholeCharacters) {
    EXPECT_EQ(JsonPreview(nlohmann::json::parse("[1, 2]")), "[1,2]");
    // The limit falls between the two bytes of the e-acute, so the cut has to move back to the end
    // of the last whole character.
    const std::string cut = TextPreview(std::string(kPreviewChars - 1, 'a') + "\xc3\xa9tail");
    EXPECT_EQ(cut, std::string(kPreviewChars - 1, 'a') + "...") << "no half of an e-acute";
}

}  // namespace
}  // namespace sky
