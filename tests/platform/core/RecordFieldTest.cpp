/*
 * Runs the nested record fields of a component through reading from JSON, writing back, and
 * reference remapping when a template is instantiated. Entry nests in Group and Group in
 * RecordHolder, so one call on the "groups" field passes through a list of records that itself
 * holds lists of records. The first two tests look a field up by name on the static type and hand
 * it a Context, whose gathered warnings they then compare. The cloning test needs no Context,
 * since the engine copies the component itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace sky {
namespace {

// The initial values are part of what is tested: a key that is absent, or holds the wrong kind,
// leaves them standing.
struct Entry {
    int count = 1;
    std::string label = "none";
    Ref<SceneObject> target;

    static void DescribeFields(FieldList<Entry>& fields) {
        fields.Field("count", &Entry::count)
            .Field("label", &Entry::label)
            .Field("target", &Entry::target);
    }
};

struct Group {
    std::string name;
    std::vector<Entry> entries;

    static void DescribeFields(FieldList<Group>& fields) {
        fields.Field("name", &Group::name).Field("entries", &Group::entries);
    }
};

class RecordHolder : public Component {
    SKY_TYPE(RecordHolder)
  public:
    Entry single;
    std::vector<Group> groups;
};

SKY_DEFINE_TYPE(RecordHolder) {
    fields.Field("single", &RecordHolder::single).Field("groups", &RecordHolder::groups);
}

/// Collects warnings; resolves "self" to a given object.
class Context final : public ReadContext, public WriteContext {
  public:
    void Warn(std::string_view message) override { warnings.emplace_back(message); }
    // Any value other than "self", null included, gives nullptr without a warning.
    Object* ResolveReference(const nlohmann::json& value, bool) override {
        return value == "self" ? self : nullptr;
    }
    // The reverse of ResolveReference. Set self before writing: while it is null, a null target
    // compares equal to it and comes out as "self".
    nlohmann::json ReferenceTo(const Object* target) override {
        return target == self ? nlohmann::json("self") : nlohmann::json(nullptr);
    }
    std::vector<std::string> warnings;
    Object* self = nullptr;
};

void ReadField(RecordHolder& holder, const char* name, const char* json, Context& context) {
    const FieldInfo* field = RecordHolder::StaticType().FindField(name);
    // A fatal assertion leaves only this helper, so the calling test goes on after a failure here.
    ASSERT_NE(field, nullptr);
    field->read(holder, nlohmann::json::parse(json), context);
}

TEST(RecordFieldTest, NestedRecordsReadWithDefaultsAndWarnings) {
    RecordHolder holder;
    Context context;
    ReadField(holder, "groups",
              R"([{"name":"a","entries":[{"count":5},{"label":"x","colour":1}]},
                  {"entries":[{"count":"many","label":"y"}]}])",
              context);
    ASSERT_EQ(holder.groups.size(), 2u);
    ASSERT_EQ(holder.groups[0].entries.size(), 2u);
    EXPECT_EQ(holder.groups[0].name, "a");
    EXPECT_EQ(holder.groups[0].entries[0].count, 5);
    EXPECT_EQ(holder.groups[0].entries[0].label, "none");
    EXPECT_EQ(holder.groups[0].entries[1].label, "x");
    EXPECT_EQ(holder.groups[1].entries[0].count, 1);  // the wrong kind keeps the default
    EXPECT_EQ(holder.groups[1].entries[0].label, "y");
    EXPECT_EQ(context.warnings,
              (std::vector<std::string>{"unknown field \"colour\"",
                                        "field count expects int, not \"many\""}));

    context.warnings.clear();
    // Differs from the default of 1, so a record left alone can be told from one reset to its
    // defaults.
    holder.single.count = 9;
    ReadField(holder, "single", "[1, 2]", context);
    EXPECT_EQ(holder.single.count, 9);
    EXPECT_EQ(context.warnings,
              (std::vector<std::string>{"field single expects record, not [1,2]"}));
    EXPECT_EQ(RecordHolder::StaticType().FindField("groups")->kind, "list<record>");
}

TEST(RecordFieldTest, WrittenRecordsReadBackTheSame) {
    test::TestWorld world;
    SceneObject* object = world.Create("Holder");
    auto* holder = object->AddComponent<RecordHolder>();
    holder->groups = {{"g", {{3, "three", object}, {4, "four", nullptr}}}};
    Context context;
    // Must come before the write, which turns the pointer into "self"; the read below turns it
    // back through the same member.
    context.self = object;
    const nlohmann::json written =
        RecordHolder::StaticType().FindField("groups")->write(*holder, context);
    // Starts empty, so whatever it holds afterwards came out of the JSON.
    RecordHolder copy;
    RecordHolder::StaticType().FindField("groups")->read(copy, written, context);
    ASSERT_EQ(copy.groups.size(), 1u);
    ASSERT_EQ(copy.groups[0].entries.size(), 2u);
    EXPECT_EQ(copy.groups[0].entries[1].label, "four");
    EXPECT_EQ(copy.groups[0].entries[0].target.Get(), object);
    EXPECT_TRUE(context.warnings.empty());
}

TEST(RecordFieldTest, CloningRemapsReferencesInsideRecords) {
    test::TestWorld world;
    SceneObject* outside = world.Create("Outside");
    auto tmpl = std::make_unique<SceneObject>("Tmpl");
    SceneObject* inner = tmpl->AttachDetachedChild(std::make_unique<SceneObject>("Inner"));
    auto* holder =
        static_cast<RecordHolder*>(tmpl->AttachComponent(std::make_unique<RecordHolder>()));
    holder->single.target = inner;
    // One reference points into the template's own tree and one out of it, both two lists deep.
    holder->groups = {{"g", {{1, "in", inner}, {2, "out", outside}}}};

    SceneObject* clone = world.engine().Instantiate(*tmpl);
    const auto* cloned = clone->GetComponent<RecordHolder>();
    EXPECT_EQ(cloned->single.target.Get(), clone->FindChild("Inner"));
    EXPECT_EQ(cloned->groups[0].entries[0].target.Get(), clone->FindChild("Inner"));
    // The target was not cloned along with the template, so the reference keeps pointing at the
    // original object.
    EXPECT_EQ(cloned->groups[0].entries[1].target.Get(), outside);
    EXPECT_EQ(cloned->groups[0].entries[1].label, "out");
}

}  // namespace
}  // namespace sky
