/*
 * Feeds broken, odd and misplaced files to the content loaders and checks what is returned, what
 * is logged and that later loads still work. A test puts its files into a scratch content folder,
 * loads them by name through ResourceLoader, SceneManager or DataAssets, then counts the log
 * messages that hold a given fragment. Errors go with a file or copy that could not be used,
 * warnings with a part that was skipped, clamped or replaced while the rest loaded. Counts are
 * compared exactly, so a missing message and a repeated one both fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/content/ContentModule.h"
#include "platform/content/ObjectTreeReader.h"
#include "support/ContentProbes.h"
#include "support/TestContent.h"

namespace sky {
namespace {

using test::KindsProbe;

/// Content written by each test into a scratch content folder.
class BadContentTest : public ::testing::Test {
  protected:
    // Members are initialised in declaration order: root needs the world's data folder, and
    // content needs both world and root.
    test::TestWorld world;
    std::filesystem::path root = world.dataDir() / "content";
    void Write(const std::string& relative, std::string_view text) {
        test::WriteTestFile(root / relative, text);
    }
    int Warnings(const std::string& fragment) {
        return world.log().Count(Log::Level::Warning, fragment);
    }
    int Errors(const std::string& fragment) {
        return world.log().Count(Log::Level::Error, fragment);
    }

    // The module is added before the test body runs, so a file that a test writes has to be found
    // at the moment it is loaded.
    ContentModule& content = test::AddTestContent(world, root);
};

TEST_F(BadContentTest, MalformedJsonNamesFileLineAndColumnAndYieldsNothing) {
    // The key oops has no quotes and follows two spaces on the third line, so the parser stops at
    // 3:3.
    Write("Resources/Broken.tpl.json", "{\n  \"name\": \"x\",\n  oops: 1\n}\n");
    Write("Resources/Good.tpl.json", "{ \"name\": \"Good\" }");
    EXPECT_EQ(ResourceLoader::Load("Broken"), nullptr);
    EXPECT_EQ(Errors("Resources/Broken.tpl.json:3:3: "), 1) << world.log().lines().back().text;
    SceneObject* good = ResourceLoader::Load("Good");
    ASSERT_NE(good, nullptr) << "the game goes on";
    EXPECT_EQ(good->name(), "Good");
}

TEST_F(BadContentTest, MalformedSceneAndDataAssetAreErrorsToo) {
    // The outer array and object are left open, so parsing fails at the end of the text. The test
    // pins the line but not the column.
    Write("scenes/Broken.scene.json", "{ \"objects\": [ { \"name\": \"A\" } ");
    // Two empty lines come first, and the second of the two commas is the tenth character of the
    // third line, which gives 3:10.
    Write("data/broken.asset.json", "\n\n   [1, 2,, 3]");
    // A single load replaces what is loaded. The count taken here and the active scene checked
    // below show that the file was found bad before anything was unloaded.
    const size_t scenesBefore = SceneManager::SceneCount();
    EXPECT_EQ(SceneManager::LoadScene("Broken"), nullptr);
    EXPECT_EQ(Errors("scenes/Broken.scene.json:1:"), 1);
    EXPECT_EQ(SceneManager::SceneCount(), scenesBefore) << "a failed single load unloads nothing";
    EXPECT_EQ(&SceneManager::ActiveScene(), &world.scene());
    EXPECT_EQ(DataAssets::FindAny("broken"), nullptr);
    EXPECT_EQ(Errors("data/broken.asset.json:3:10: "), 1);
}

// One bad field beside a good label. The fields text must be a whole JSON object because it is
// pasted into the template, and the warning text is matched right after the file, object path and
// component type.
struct BadValueCase {
    const char* fields;   // the component's "fields" object
    const char* warning;  // a fragment of the warning
};

class BadFieldValueTest : public BadContentTest,
                          public ::testing::WithParamInterface<BadValueCase> {};

// Builds a template whose child holds two probes: the first gets the case's fields, the second
// just a label. The bad value must cost nothing but itself, so the label in the same object and
// the component after it still load. The message has to name the file, then the object as
// Root/Kid, then the component type, so that the place can be found in a large file.
TEST_P(BadFieldValueTest, WarnsWithFileAndObjectPathAndLoadsTheRest) {
    Write("Resources/Bad.tpl.json", std::string(R"({
        "name": "Root",
        "children": [{ "name": "Kid", "components": [
            { "type": "KindsProbe", "fields": )") +
                                        GetParam().fields + R"( },
            { "type": "KindsProbe", "fields": { "label": "second" } }
        ] }]
    })");
    SceneObject* root = ResourceLoader::Load("Bad");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Warnings(std::string("CONTENT: Resources/Bad.tpl.json: Root/Kid (KindsProbe): ") +
                       GetParam().warning),
              1)
        << (world.log().lines().empty() ? "no warning" : world.log().lines().back().text);
    const auto probes = root->FindChild("Kid")->GetComponents<KindsProbe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "kept") << "the good field beside the bad one loads";
    EXPECT_EQ(probes[1]->label, "second");
}

// Some numbers are valid JSON but do not fit the field: 3000000000 is above the largest int,
// 2147483647, and 1e39 is above the largest float, about 3.4e38. A value outside a declared range
// is clamped, not dropped: share 1.5 becomes 1 and steps -4 becomes 1. The two overlong names are
// quoted up to their 60th character and then cut with dots.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldValueTest,
    ::testing::Values(
        BadValueCase{R"({ "label": "kept", "nope": 1 })", "unknown field \"nope\""},
        BadValueCase{R"({ "label": "kept", "count": "three" })", "field count expects int"},
        BadValueCase{R"({ "label": "kept", "count": 1.5 })", "field count expects int"},
        BadValueCase{R"({ "label": "kept", "count": 3000000000 })", "field count expects int"},
        BadValueCase{R"({ "label": "kept", "speed": 1e300 })",
                     "field speed expects float, not 1e+300"},
        BadValueCase{R"({ "label": "kept", "offset": [0, -1e300] })",
                     "field offset expects vector2"},
        BadValueCase{R"({ "label": "kept", "turn": 1e39 })", "field turn expects rotation"},
        BadValueCase{R"({ "label": "kept", "count": -9223372036854775808 })",
                     "field count expects int"},
        BadValueCase{R"({ "label": "kept", "flag": 1 })", "field flag expects bool"},
        BadValueCase{R"({ "label": "kept", "offset": [1] })", "field offset expects vector2"},
        BadValueCase{R"({ "label": "kept", "tint": "#12" })", "field tint expects colour"},
        BadValueCase{R"({ "label": "kept", "names": ["a", 2] })",
                     "field names expects list<string>"},
        BadValueCase{R"({ "label": "kept", "mode": "Slow" })", "field mode has no value \"Slow\""},
        BadValueCase{R"({ "label": "kept", "mode": 7 })", "field mode has no value 7"},
        BadValueCase{R"({ "label": "kept", "mode": -1 })", "field mode has no value -1"},
        BadValueCase{R"({ "label": "kept", "mode": 1.0 })", "field mode has no value 1.0"},
        BadValueCase{R"({ "label": "kept", "share": 1.5 })",
                     "field share is outside 0..1; using 1"},
        BadValueCase{R"({ "label": "kept", "steps": -4 })", "field steps is outside 1..8; using 1"},
        BadValueCase{R"({ "label": "kept", "target": "Root/Nobody" })",
                     "no object at path \"Root/Nobody\""},
        BadValueCase{R"({ "label": "kept", "target": 12 })", "a reference is an object path"},
        BadValueCase{
            R"({ "label": "kept",
                 "target": "Root/an-object-path-far-longer-than-any-message-should-quote/Whole" })",
            "no object at path "
            "\"Root/an-object-path-far-longer-than-any-message-should-quote...\""},
        BadValueCase{R"({ "label": "kept", "prefab": { "template": "Nope" } })",
                     "no template at \"Nope\""},
        BadValueCase{R"({ "label": "kept", "prefab": { "template": "../outside" } })",
                     "no template at \"../outside\""},
        BadValueCase{R"({ "label": "kept", "asset": "missing/asset" })",
                     "no data asset named \"missing/asset\""},
        BadValueCase{
            R"({ "label": "kept",
                 "asset": "a-data-asset-name-far-longer-than-any-message-should-quote/whole" })",
            "no data asset named "
            "\"a-data-asset-name-far-longer-than-any-message-should-quote/w...\""},
        BadValueCase{
            R"({ "label": "kept", "peer": { "object": "Root", "component": "KindsProbe" } })",
            "no KindsProbe on Root"},
        BadValueCase{R"({ "label": "kept", "peer": "Root" })",
                     "reference does not hold the expected type"}));

// Numbers too large for a double and nesting beyond 128 levels must be refused while the text is
// read, with the position where the limit is passed. A recursive reader that followed such a file
// down tens of thousands of levels could run out of stack.
TEST_F(BadContentTest, HostileFilesAreRefusedWithTheirPlaceAndTheGameGoesOn) {
    struct Case {
        std::string file;
        std::string text;
        std::string error;
    };
    // Each opening piece is 27 characters long and opens one object and one array. After 64 pieces
    // that is 128 levels in 1728 characters, so level 129 starts at column 1729, the position
    // expected below. The brackets balance, which leaves depth as the one thing wrong.
    const std::string deepChildren = [] {
        std::string text;
        for (int i = 0; i < 10000; ++i) text += R"({"name": "n", "children": [)";
        for (int i = 0; i < 10000; ++i) text += "]}";
        return text;
    }();
    // In the scene the text before the brackets is 74 characters long and opens 6 levels. Another
    // 122 brackets reach level 128 at column 196, so the bracket at column 197 is the one refused.
    // For the two numbers the column is that of their first character, the minus sign included.
    const Case cases[] = {
        {"Resources/Far.tpl.json", "{\n  \"transform\": { \"position\": [1e999, 0] } }",
         "Resources/Far.tpl.json:2:31: the number 1e999 is out of range"},
        {"Resources/Deep.tpl.json", deepChildren,
         "Resources/Deep.tpl.json:1:1729: arrays and objects nest deeper than 128 levels"},
        {"scenes/Deep.scene.json",
         R"({"objects": [{"components": [{"type": "KindsProbe", "fields": {"numbers": )" +
             std::string(50000, '[') + std::string(50000, ']') + "}}]}]}",
         "scenes/Deep.scene.json:1:197: arrays and objects nest deeper than 128 levels"},
        {"data/far.asset.json", R"({"type": "ProbeAsset", "fields": {"value": -1e999}})",
         "data/far.asset.json:1:44: the number -1e999 is out of range"},
    };
    for (const Case& c : cases) Write(c.file, c.text);
    EXPECT_EQ(ResourceLoader::Load("Far"), nullptr);
    EXPECT_EQ(ResourceLoader::Load("Deep"), nullptr);
    EXPECT_EQ(SceneManager::LoadScene("Deep"), nullptr);
    EXPECT_EQ(DataAssets::FindAny("far"), nullptr);
    for (const Case& c : cases) EXPECT_EQ(Errors(c.error), 1) << c.file;
    // Two of these files hold over 100000 characters, so a message that quoted its input in full
    // would show up here.
    for (const auto& line : world.log().lines()) EXPECT_LT(line.text.size(), 300u) << line.text;
}

TEST_F(BadContentTest, OnlyRegularFilesAreRead) {
    // mkfifo does not create parent folders, so Resources has to exist first.
    std::filesystem::create_directories(root / "Resources");
    ASSERT_EQ(::mkfifo((root / "Resources/Pipe.tpl.json").c_str(), 0600), 0);
    // A folder can carry a template's file name as well, so neither the name nor mere existence
    // proves that there is a file to read.
    std::filesystem::create_directories(root / "Resources/Folder.tpl.json");
    EXPECT_EQ(ResourceLoader::Load("Pipe"), nullptr) << "a FIFO would block for ever";
    EXPECT_EQ(Errors("Resources/Pipe.tpl.json: is not a regular file"), 1);
    EXPECT_EQ(ResourceLoader::Load("Folder"), nullptr);
    EXPECT_EQ(Errors("Resources/Folder.tpl.json: is not a regular file"), 1);
}

// Four components are listed and one is created: an unregistered type, an entry without a type and
// a data-asset type are each skipped with a warning. An unknown key next to type costs no more
// than its warning. Child A is kept although its layer, 40, is above 31 and its position is text.
TEST_F(BadContentTest, UnknownComponentTypeAndKeysWarnAndTheRestLoads) {
    Write("Resources/Odd.tpl.json", R"({
        "name": "Root", "colour": "red",
        "components": [
            { "type": "NoSuchComponent", "fields": {} },
            { "type": "KindsProbe", "speed": 2, "fields": { "label": "ok" } },
            { "fields": {} },
            { "type": "ProbeAsset" }
        ],
        "children": [{ "name": "A", "layer": 40, "transform": { "position": "up", "spin": 1 } }]
    })");
    SceneObject* root = ResourceLoader::Load("Odd");
    ASSERT_NE(root, nullptr);
    const std::string at = "CONTENT: Resources/Odd.tpl.json: Root";
    EXPECT_EQ(Warnings(at + ": unknown component type NoSuchComponent"), 1);
    EXPECT_EQ(Warnings(at + ": unknown object key \"colour\""), 1);
    EXPECT_EQ(Warnings(at + " (KindsProbe): unknown component key \"speed\""), 1);
    EXPECT_EQ(Warnings(at + ": a component is {\"type\""), 1);
    EXPECT_EQ(Warnings(at + ": ProbeAsset is not a component type"), 1);
    EXPECT_EQ(Warnings(at + "/A: \"layer\" is a whole number from 0 to 31"), 1);
    EXPECT_EQ(Warnings(at + "/A: \"position\" is [x, y] or [x, y, z]"), 1);
    EXPECT_EQ(Warnings(at + "/A: unknown transform key \"spin\""), 1);
    ASSERT_EQ(root->ComponentCount(), 1u);
    EXPECT_EQ(root->GetComponent<KindsProbe>()->label, "ok");
    EXPECT_EQ(root->ChildCount(), 1u);
}

// Both children have the path Root/Twin, so the path cannot tell them apart. Their layers differ
// to show which one the reference got: the first in file order, with layer 1.
TEST_F(BadContentTest, AmbiguousPathWarnsAndUsesTheFirst) {
    Write("Resources/Twins.tpl.json", R"({
        "name": "Root",
        "components": [{ "type": "KindsProbe", "fields": { "target": "Root/Twin" } }],
        "children": [{ "name": "Twin", "layer": 1 }, { "name": "Twin", "layer": 2 }]
    })");
    SceneObject* root = ResourceLoader::Load("Twins");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<KindsProbe>()->target->layer(), 1);
    EXPECT_EQ(Warnings("several objects have the path \"Root/Twin\""), 1);
}

// The reference to Loop is met while Loop itself is loading, so it must resolve to the root being
// built; starting another load would never end. It then counts as a link inside the tree, which is
// why Instantiate points the clone's prefab at the clone and not at the original.
TEST_F(BadContentTest, TemplateThatRefersToItselfGetsItsOwnRoot) {
    Write(
        "Resources/Loop.tpl.json",
        R"({ "components": [{ "type": "KindsProbe", "fields": { "prefab": { "template": "Loop" } } }] })");
    SceneObject* root = ResourceLoader::Load("Loop");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Loop") << "a root without a name takes the file's";
    EXPECT_EQ(root->GetComponent<KindsProbe>()->prefab.Get(), root);
    SceneObject* clone = world.engine().Instantiate(*root);
    EXPECT_EQ(clone->GetComponent<KindsProbe>()->prefab.Get(), clone)
        << "inside the tree: remapped";
}

/// Objects on the longest way from `object` down to a leaf.
int Height(const SceneObject& object) {
    // A leaf has nothing below it, so below stays 0 and its height is 1; a root with one childless
    // child has height 2.
    int below = 0;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        below = std::max(below, Height(*object.GetChild(i)));
    return below + 1;
}

// Three limits are tried in turn: the depth of the built tree, the number of templates copying
// each other in one chain, and a cycle. In each case the copy that goes too far is given up with
// its template named, and the outermost load still returns a tree.
TEST_F(BadContentTest, TemplateChainsStopAtTheDepthCapsWithTheTemplateNamed) {
    // Each file keeps to the nesting cap, but their copies of each other would stack up.
    const auto nested = [](int levels, const std::string& innermost) {
        // Wraps the innermost object in the given number of parents. With 60 parents the file has
        // 60 objects, 60 arrays and the innermost object, which makes 121 JSON levels, so the
        // reader's cap of 128 does not get in first.
        std::string text = innermost;
        for (int i = 0; i < levels; ++i) text = R"({ "children": [)" + text + "] }";
        return text;
    };
    for (int i = 0; i < 3; ++i) {
        Write("Resources/Tall" + std::to_string(i) + ".tpl.json",
              nested(60, R"({ "template": "Tall)" + std::to_string(i + 1) + R"(" })"));
    }
    // Heights add up from this single object: Tall2 is 60 + 1 = 61, Tall1 is 60 + 61 = 121 and
    // Tall0 would be 60 + 121 = 181. Just the last is above 128, so the copy of Tall1 inside Tall0
    // becomes one empty object and Tall0 ends up 60 + 1 = 61 high.
    Write("Resources/Tall3.tpl.json", "{}");
    SceneObject* tall = ResourceLoader::Load("Tall0");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(Height(*tall), 61) << "an empty object in place of the copy";
    EXPECT_EQ(Warnings("a copy of template \"Tall1\" here would make the tree 181 objects deep, "
                       "more than 128; an empty object is made instead"),
              1);
    EXPECT_EQ(Warnings("template \"Tall2\" here"), 0) << "121 deep is within the cap";

    // Roots that copy the next file add no depth, but every link is a load in progress.
    for (int i = 0; i < 100; ++i) {
        Write("Resources/Link" + std::to_string(i) + ".tpl.json",
              R"({ "template": "Link)" + std::to_string(i + 1) + R"(" })");
    }
    // Link0 to Link31 are 32 loads in progress at once, so Link32 is the first one over the limit.
    EXPECT_NE(ResourceLoader::Load("Link0"), nullptr);
    EXPECT_EQ(Errors("template \"Link32\" is left out: it ends a chain of more than 32 templates "
                     "copying each other, from \"Link0\""),
              1);
    EXPECT_NE(ResourceLoader::Load("Link60"), nullptr) << "a shorter chain reaches it";

    // Ping holds Pong, which holds Ping again. An empty object takes the place of the inner Ping,
    // so the height is 3: the root, the copy of Pong and the empty object.
    Write("Resources/Ping.tpl.json", R"({ "children": [{ "template": "Pong" }] })");
    Write("Resources/Pong.tpl.json", R"({ "children": [{ "template": "Ping" }] })");
    SceneObject* ping = ResourceLoader::Load("Ping");
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(Height(*ping), 3);
    EXPECT_EQ(Errors("template \"Ping\" would contain a copy of itself"), 1);
}

// A data asset needs a type that is registered as a data asset, so KindsProbe fails although it is
// a known component. Those files give null and an error. A stray key or a bad field costs a
// warning: odd still loads, with value 0, because the 3 stands outside fields and the text x is
// not an int.
TEST_F(BadContentTest, BadDataAssetFilesAreErrors) {
    Write("data/untyped.asset.json", R"({ "fields": { "value": 1 } })");
    Write("data/unknown.asset.json", R"({ "type": "Nope" })");
    Write("data/component.asset.json", R"({ "type": "KindsProbe" })");
    const std::string longKey(500, 'k');
    Write("data/odd.asset.json", R"({ "type": "ProbeAsset", "value": 3, ")" + longKey +
                                     R"(": 0, "fields": { "value": "x" } })");
    EXPECT_EQ(DataAssets::FindAny("untyped"), nullptr);
    EXPECT_EQ(Errors("data/untyped.asset.json: a data asset is {\"type\""), 1);
    EXPECT_EQ(DataAssets::FindAny("unknown"), nullptr);
    EXPECT_EQ(DataAssets::FindAny("component"), nullptr);
    EXPECT_EQ(Errors("KindsProbe is not a registered data-asset type"), 1);
    auto* odd = DataAssets::Find<test::ProbeAsset>("odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->value, 0);
    EXPECT_EQ(Warnings("CONTENT: data/odd.asset.json: unknown key \"value\""), 1);
    // Together these two counts pin the cut: kPreviewChars letters of the key appear in a warning,
    // and one more does not.
    EXPECT_EQ(Warnings("unknown key \"" + longKey.substr(0, kPreviewChars)), 1);
    EXPECT_EQ(Warnings(longKey.substr(0, kPreviewChars + 1)), 0) << "a key is quoted cut short";
    EXPECT_EQ(Warnings("CONTENT: data/odd.asset.json: field value expects int"), 1);
    // Asked for twice on purpose: the second call gives null again but must not log a second
    // error.
    EXPECT_EQ(DataAssets::FindAny("nothing/here"), nullptr);
    EXPECT_EQ(DataAssets::FindAny("nothing/here"), nullptr);
    EXPECT_EQ(Errors("no data asset: data/nothing/here.asset.json"), 1) << "reported once";
}

// Names become file paths, so each loader has to check them before it opens anything. Spelling
// counts as well as destination: a/../Inside would end up inside the folder but is refused for its
// two dots, while ./Inside is accepted. The name link/Secret is spelled plainly but passes through
// a symbolic link that leads outside.
TEST_F(BadContentTest, PathsThatLeaveTheContentFolderAreRefused) {
    Write("Resources/Inside.tpl.json", "{}");
    Write("scenes/Inside.scene.json", R"({ "objects": [] })");
    Write("data/inside.asset.json", R"({ "type": "ProbeAsset" })");
    test::WriteTestFile(world.dataDir() / "elsewhere" / "Secret.tpl.json", "{}");
    // A link can only be created in an existing folder; the three Inside files above put one in
    // place for each loader.
    for (const char* folder : {"Resources", "scenes", "data"}) {
        std::filesystem::create_symlink(world.dataDir() / "elsewhere", root / folder / "link");
    }
    // The entry with a zero byte is given its length, because a string built from the bare literal
    // would end at that byte and hold just the letter a.
    const std::string escapes[] = {"/etc/passwd",
                                   "../../elsewhere/Secret",
                                   "a/../../../elsewhere/Secret",
                                   "a/../Inside",
                                   "..",
                                   "a\\b",
                                   "",
                                   std::string("a\0b", 3),
                                   "link/Secret"};
    ASSERT_NE(ResourceLoader::Load("Inside"), nullptr) << "cached, to be found by no refused path";
    for (const std::string& path : escapes) {
        // Cleared for each path, so that the count of 3 below means one refusal each from the
        // template, scene and data-asset loaders.
        world.log().Clear();
        EXPECT_EQ(ResourceLoader::Load(path), nullptr) << path;
        EXPECT_EQ(SceneManager::LoadScene(path), nullptr) << path;
        EXPECT_EQ(DataAssets::FindAny(path), nullptr) << path;
        EXPECT_EQ(Errors("CONTENT: refused"), 3) << path;
        // A refused request is finished from the start with a null result, so a caller that waits
        // for isDone does not wait for ever.
        auto request = ResourceLoader::LoadAsync(path);
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), nullptr);
        EXPECT_FALSE(content.templates().Find(path)) << path;
    }
    EXPECT_NE(ResourceLoader::Load("Inside"), nullptr);
    EXPECT_NE(ResourceLoader::Load("./Inside"), nullptr) << "inside, if oddly spelled";
    EXPECT_NE(SceneManager::LoadScene("Inside"), nullptr);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// A copy that cannot be made becomes an empty object that keeps its given name, so FindChild still
// finds Lost and Inner. Overrides are handled one by one: the first three for Part are skipped
// with a warning, and the fourth still sets the label.
TEST_F(BadContentTest, BadTemplateCopiesWarnAndTheRestLoads) {
    Write("Resources/Part.tpl.json", R"({ "components": [{ "type": "KindsProbe" }] })");
    Write("Resources/Self.tpl.json",
          R"({ "children": [{ "template": "Self", "name": "Inner" }] })");
    Write("Resources/Copies.tpl.json", R"({ "name": "Root", "children": [
        { "template": "Nowhere", "name": "Lost" },
        { "name": "Plain", "overrides": [] },
        { "template": "Part", "name": "Part", "overrides": [
            { "component": "ThreadProbe", "fields": {} },
            { "object": "Missing", "component": "KindsProbe", "fields": {} },
            { "fields": {} },
            { "component": "KindsProbe", "fields": { "label": "ok" } }
        ] }
    ] })");
    SceneObject* self = ResourceLoader::Load("Self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(Errors("template \"Self\" would contain a copy of itself"), 1);
    ASSERT_NE(self->FindChild("Inner"), nullptr) << "made empty instead";

    SceneObject* root = ResourceLoader::Load("Copies");
    ASSERT_NE(root, nullptr);
    const std::string at = "CONTENT: Resources/Copies.tpl.json: Root";
    EXPECT_EQ(Warnings(at + ": no template at \"Nowhere\"; an empty object is made instead"), 1);
    EXPECT_NE(root->FindChild("Lost"), nullptr);
    EXPECT_EQ(Warnings(at + "/Plain: \"overrides\" only go with \"template\""), 1);
    EXPECT_EQ(Warnings(at + "/Part: the copy has no ThreadProbe to override"), 1);
    EXPECT_EQ(Warnings(at + "/Part: the copy has no KindsProbe on Missing to override"), 1);
    EXPECT_EQ(Warnings(at + "/Part: an override is {"), 1);
    EXPECT_EQ(root->FindChild("Part")->GetComponent<KindsProbe>()->label, "ok");
}

}  // namespace
}  // namespace sky
