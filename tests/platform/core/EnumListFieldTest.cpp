/*
 * Checks a field that holds a list of enum values through its three operations: reading from JSON,
 * writing to JSON and copying between objects. Each test looks the field up by name in the type
 * info of Palette and calls the operation directly, with a small context in place of a real
 * loader. A list is read as a whole or not at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Fields.h"
#include "platform/core/TypeInfo.h"

namespace sky {
namespace {

enum class Colour { Red, Green, Blue };

struct Palette : DataAsset {
    SKY_TYPE(Palette)
  public:
    // Not empty by default, so a refused list, which leaves Red, can be told from an empty list
    // that was accepted.
    std::vector<Colour> colours{Colour::Red};
};
SKY_DEFINE_TYPE(Palette) {
    fields.EnumList("colours", &Palette::colours,
                    {{"Red", Colour::Red}, {"Green", Colour::Green}, {"Blue", Colour::Blue}});
}

// Counts warnings without keeping their text. The two reference functions can return null because
// an enum list holds no references.
class Context : public ReadContext, public WriteContext {
  public:
    int warnings = 0;
    void Warn(std::string_view) override { ++warnings; }
    Object* ResolveReference(const nlohmann::json&, bool) override { return nullptr; }
    nlohmann::json ReferenceTo(const Object*) override { return nullptr; }
};

TEST(EnumListFieldTest, ReadsNamesAndNumbersAndRefusesAListWithAnUnknownValue) {
    struct Case {
        nlohmann::json value;
        std::vector<Colour> expected;
        int warnings;
    };
    // A number stands for the enumerator's value: 2 reads as Blue, while 3 is one past the last
    // and is refused. In the list with "Pink" the valid "Green" is dropped too, so the default Red
    // stays.
    const std::vector<Case> cases = {
        {nlohmann::json::array({"Blue", "Green"}), {Colour::Blue, Colour::Green}, 0},
        {nlohmann::json::array({2, "Red"}), {Colour::Blue, Colour::Red}, 0},
        {nlohmann::json::array(), {}, 0},
        {nlohmann::json::array({"Green", "Pink"}), {Colour::Red}, 1},
        {nlohmann::json::array({"Green", 3}), {Colour::Red}, 1},
        {"Green", {Colour::Red}, 1},
    };
    const FieldInfo* field = Palette::StaticType().FindField("colours");
    ASSERT_NE(field, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        Palette palette;
        Context context;
        field->read(palette, c.value, context);
        EXPECT_EQ(palette.colours, c.expected);
        EXPECT_EQ(context.warnings, c.warnings);
    }
}

TEST(EnumListFieldTest, WritesNamesAndCopiesOnClone) {
    Palette source;
    source.colours = {Colour::Green, Colour::Blue};
    Context context;
    const FieldInfo* field = Palette::StaticType().FindField("colours");
    EXPECT_EQ(field->write(source, context), nlohmann::json::array({"Green", "Blue"}));
    Palette copy;
    field->copy(copy, source, CloneMap());
    EXPECT_EQ(copy.colours, source.colours);
}

}  // namespace
}  // namespace sky
