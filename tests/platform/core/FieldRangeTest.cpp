/*
 * Checks that a number field with a declared range is clamped to it when read, with a warning that
 * names the bound used. Each case reads one JSON value into a fresh Dial through the field's type
 * info and compares both bounded members and the exact warnings. Values of the wrong type are
 * refused instead of clamped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Fields.h"
#include "platform/core/TypeInfo.h"

namespace sky {
namespace {

struct Dial : DataAsset {
    SKY_TYPE(Dial)
  public:
    float level = 0.5f;
    int notches = 3;
    float free = 0.0f;
};
SKY_DEFINE_TYPE(Dial) {
    // Range() applies to the field added just before it in the chain, so the order of these calls
    // matters: "free" comes last and stays unbounded.
    fields.Field("level", &Dial::level)
        .Range(0.0, 1.0)
        .Field("notches", &Dial::notches)
        .Range(1, 12)
        .Field("free", &Dial::free);
}

class Context : public ReadContext {
  public:
    std::vector<std::string> warnings;
    void Warn(std::string_view message) override { warnings.emplace_back(message); }
    Object* ResolveReference(const nlohmann::json&, bool) override { return nullptr; }
};

TEST(FieldRangeTest, NumbersOutsideTheRangeReadAsTheNearerBoundWithAWarning) {
    struct Case {
        const char* field;
        nlohmann::json value;
        float level;
        int notches;
        const char* warning;  // empty: none
    };
    // Both members are listed in each case, so the one not read must keep its default of 0.5 or 3.
    // Bounds are inclusive: 12 passes silently and 40 becomes 12. A fraction such as 2.5 is
    // refused for an int and leaves 3, while 99999999999, too big for a 32-bit int, still counts
    // as a whole number and is clamped to 12.
    const std::vector<Case> cases = {
        {"level", 0.25, 0.25f, 3, ""},
        {"level", 1, 1.0f, 3, ""},
        {"level", 1.5, 1.0f, 3, "field level is outside 0..1; using 1"},
        {"level", -2, 0.0f, 3, "field level is outside 0..1; using 0"},
        {"level", "high", 0.5f, 3, "field level expects float, not \"high\""},
        {"notches", 12, 0.5f, 12, ""},
        {"notches", 40, 0.5f, 12, "field notches is outside 1..12; using 12"},
        {"notches", 0, 0.5f, 1, "field notches is outside 1..12; using 1"},
        {"notches", 2.5, 0.5f, 3, "field notches expects int, not 2.5"},
        {"notches", 99999999999, 0.5f, 12, "field notches is outside 1..12; using 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        Dial dial;
        Context context;
        Dial::StaticType().FindField(c.field)->read(dial, c.value, context);
        EXPECT_EQ(dial.level, c.level);
        EXPECT_EQ(dial.notches, c.notches);
        // The first character decides: an empty text stands for no warning at all, so an
        // unexpected one fails the comparison too.
        const std::vector<std::string> expected =
            *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(context.warnings, expected);
    }
}

TEST(FieldRangeTest, OnlyTheFieldBeforeRangeIsBounded) {
    const TypeInfo& type = Dial::StaticType();
    ASSERT_TRUE(type.FindField("level")->range.has_value());
    EXPECT_EQ(type.FindField("notches")->range->max, 12.0);
    EXPECT_FALSE(type.FindField("free")->range.has_value());
    Dial dial;
    Context context;
    type.FindField("free")->read(dial, 1e6, context);
    EXPECT_EQ(dial.free, 1e6f);
    EXPECT_TRUE(context.warnings.empty());
}

}  // namespace
}  // namespace sky
