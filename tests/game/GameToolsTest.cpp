/*
 * Checks the tools that work on game content: building and describing random levels, listing
 * progress, and finding problems in a content folder. The level tests and one checker test read
 * the game's own content; the other checker tests write a small broken tree into a ScratchDir, run
 * ContentChecker on it and search its problems for fragments of text. Sound pieces are mixed in
 * with the broken ones, so that false reports show up too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/ContentChecker.h"
#include "game/LevelDump.h"
#include "game/LevelListing.h"
#include "game/RandomLevel.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "levels/WorldDataCollection.h"
#include "platform/content/DataAssets.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/PngFile.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

namespace fs = std::filesystem;

const fs::path kGameContent = SKYSTACK_CONTENT_DIR;

/// Builds the random level of `seed` from the game's own content, as --dump-level does.
nlohmann::json BuildRandomLevel(int seed) {
    // Each call makes its own world, so two builds of one seed share no engine and their equality
    // rests on the seed and the content.
    sky::test::TestWorld world;
    sky::test::AddTestContent(world, kGameContent);
    world.engine().AddModule(std::make_unique<sky::PhysicsWorld>());
    return DescribeBuiltLevel(BuildLevel(nullptr, RandomLevelSettings(seed)));
}

TEST(GameToolsTest, RandomLevelsRepeatFromTheirSeedAndEndWithAFinishSegment) {
    const nlohmann::json seven = BuildRandomLevel(7);
    EXPECT_EQ(seven, BuildRandomLevel(7));
    // Just the segments are compared, so a difference in some other field of the dump cannot
    // satisfy this check.
    EXPECT_NE(seven["segments"], BuildRandomLevel(8)["segments"]);
    // Reading back() of an empty array is undefined, so this must stop the test first.
    ASSERT_FALSE(seven["segments"].empty());
    EXPECT_EQ(seven["segments"].back()["type"], "FINISH_LINE");
    // Each segment starts where the one below it ends.
    for (size_t i = 1; i < seven["segments"].size(); ++i) {
        EXPECT_EQ(seven["segments"][i]["start"], seven["segments"][i - 1]["end"]);
    }
    // Element 1 of a start is its height; the finish line has to lie above the point where the
    // last segment begins.
    EXPECT_GT(seven["finishLineHeight"].get<float>(),
              seven["segments"].back()["start"][1].get<float>());
}

TEST(GameToolsTest, LevelListShowsCompletionBestTimesAndWorldTotals) {
    sky::test::TestWorld world;
    sky::test::AddTestContent(world, kGameContent);
    const auto* worlds = sky::DataAssets::Find<WorldDataCollection>("Worlds");
    ASSERT_NE(worlds, nullptr);
    // The level is changed before the list is made, so that one level is completed and the next
    // one is still untouched.
    LevelData* first = worlds->GetWorlds()[0]->GetLevels()[0].Get();
    first->SetCompleted(true);
    first->SetFastestTime(12.345f);

    const std::string list = ListLevels(*worlds);
    const std::string worldName = worlds->GetWorlds()[0]->assetName;
    // As a float 12.345 is stored slightly above that value, so two decimals give 12.35.
    EXPECT_NE(list.find("world: " + worldName + " level: " + first->assetName +
                        " completed: yes best: 12.35s\n"),
              std::string::npos);
    const LevelData* second = worlds->GetWorlds()[0]->GetLevels()[1].Get();
    EXPECT_NE(list.find("level: " + second->assetName + " completed: no best: -\n"),
              std::string::npos);
    const int levels = worlds->GetWorlds()[0]->GetNumberOfLevels();
    char progress[64];
    // One level of the world is completed, so progress is 1 / levels, for example 0.10 with ten
    // levels; 1.0 keeps the division from being done in whole numbers. The total equals the best
    // time because no other level has one.
    std::snprintf(progress, sizeof progress, "world: %s progress: %.2f total: 12.35s\n",
                  worldName.c_str(), 1.0 / levels);
    EXPECT_NE(list.find(progress), std::string::npos);
    // Levels come first, then the worlds.
    EXPECT_LT(list.rfind(" level: "), list.find(" progress: "));
}

/// A scratch folder for one test, removed afterwards.
struct ScratchDir {
    // The process id keeps test programs running at once apart. Within one process the path is the
    // same each time, so only one ScratchDir may exist at a time: the first to go would remove the
    // folder of the other.
    fs::path path =
        fs::temp_directory_path() / ("skystack-game-test-" + std::to_string(::getpid()));
    ScratchDir() { fs::create_directories(path); }
    ~ScratchDir() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        fs::remove_all(path, ignored);
    }
};

TEST(GameToolsTest, TheGamesOwnContentHasNoProblems) {
    ScratchDir data;
    ContentChecker checker(kGameContent);
    const auto problems = checker.Check(data.path);
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

/// Whether a problem the checker reported contains `fragment`.
bool Reported(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

TEST(GameToolsTest, CheckerReportsBrokenLevelsAndSegments) {
    ScratchDir scratch;
    const fs::path root = scratch.path / "content";
    // A printf format: the %s takes the JSON of the segment's children.
    const char* segment =
        R"({"name": "S", "components": [{"type": "LevelSegment"}], "children": [%s]})";
    auto writeSegment = [&](const std::string& name, const std::string& children) {
        // Longer text would be cut at 511 characters and no longer be valid JSON, so larger
        // children need a larger buffer.
        char text[512];
        std::snprintf(text, sizeof text, segment, children.c_str());
        sky::test::WriteTestFile(root / "Resources/Segments" / (name + ".tpl.json"), text);
    };
    writeSegment("Good",
                 R"({"name": "Start"}, {"name": "End", "transform": {"position": [0, 5]}})");
    writeSegment("NoEnd", R"({"name": "Start"})");
    writeSegment("Finish", R"({"name": "Start"}, {"name": "End", "transform": {"position": [0, 5]}},
                              {"name": "Line", "components": [{"type": "FinishLine"}]})");
    auto entry = [&](const std::string& name, const char* type, const char* rarity) {
        sky::test::WriteTestFile(
            root / "data/segments" / (name + ".asset.json"),
            std::string(
                R"({"type": "LevelSegmentData", "fields": {"levelPath": "Resources/Segments/)") +
                name + R"(.tpl.json", "_type": ")" + type + R"(", "_rarity": )" + rarity + "}}");
    };
    // Rarity 1 is the top of the allowed range and must pass; 7 lies above it and 0 below its
    // lower end of 0.000001.
    entry("Good", "STANDARD", "1");
    entry("NoEnd", "STANDARD", "7");
    entry("Finish", "FINISH_LINE", "0");
    sky::test::WriteTestFile(
        root / "data/Segments.asset.json",
        R"({"type": "SegmentCollection", "fields": {"_levels": ["segments/Good", "segments/NoEnd", "segments/Finish"]}})");
    // This level has three faults: a path outside the collection, no finish segment at the end,
    // and a setting that names an unknown segment. The settings are JSON kept inside a JSON
    // string, hence the escaped quotes.
    sky::test::WriteTestFile(
        root / "data/NoFinish.asset.json",
        R"({"type": "LevelData", "fields": {"segments": "Resources/Segments/Good.tpl.json,Resources/Segments/Missing.tpl.json",
                                  "settings": "{\"segments\":[\"segments/Good\",\"segments/Nope\"]}"}})");
    sky::test::WriteTestFile(root / "data/W.asset.json",
                             R"({"type": "WorldData", "fields": {"_levels": ["NoFinish"]}})");
    sky::test::WriteTestFile(root / "data/Worlds.asset.json",
                             R"({"type": "WorldDataCollection", "fields": {"_worlds": ["W"]}})");

    sky::test::WriteTestFile(root / "sounds/bad.sound.json",
                             R"({"layers": [{"wave": "kazoo"}], "variants": [{"pitch": 2}]})");

    ContentChecker checker(root);
    const auto problems = checker.Check(scratch.path / "data");
    EXPECT_TRUE(Reported(problems, "Segments/NoEnd lacks its \"Start\" or \"End\" marker"));
    EXPECT_TRUE(Reported(problems,
                         "level NoFinish: segment path is not in the collection: "
                         "\"Resources/Segments/Missing.tpl.json\""));
    EXPECT_TRUE(Reported(problems, "level NoFinish does not end with a finish segment"));
    EXPECT_TRUE(Reported(
        problems, "level NoFinish: random-level setting names no segment: \"segments/Nope\""));
    EXPECT_TRUE(Reported(problems, "segment segments/NoEnd: _rarity 7 is outside 0.000001 to 1"));
    EXPECT_TRUE(Reported(problems, "segment segments/Finish: _rarity 0 is outside"));
    // Unknown names are reported in quotes, so the closing quote here looks for Good being called
    // unknown.
    EXPECT_FALSE(Reported(problems, "segments/Good\""));
    EXPECT_FALSE(Reported(problems, "segments/Good: _rarity"));
    // Counting compares whole strings, so unlike Reported this pins the full message.
    EXPECT_EQ(std::count(problems.begin(), problems.end(),
                         "CONTENT: sounds/bad.sound.json: layers[0]: field wave has no value "
                         "\"kazoo\" (one of sine, triangle, square, saw, noise)"),
              1)
        << "once, though its variant repeats it";
}

TEST(GameToolsTest, CheckerReportsWhatCannotBeReadOrPlayedAndNeverStops) {
    ScratchDir scratch;
    const fs::path root = scratch.path / "content";
    fs::create_directories(root / "Resources");
    // The link points to its own name, so following it never reaches a file and the system reports
    // a loop.
    fs::create_symlink("loop.tpl.json", root / "Resources/loop.tpl.json");
    sky::test::WriteTestFile(root / "shaders/empty.frag", " \n");
    sky::test::WriteTestFile(root / "shaders/nomain.vert", "attribute vec2 position;");
    // The length is given because the text holds a zero byte: 14 characters of source plus 2 bytes
    // make 16. Without it the string would end at the zero and look like a proper shader.
    sky::test::WriteTestFile(root / "shaders/binary.frag", std::string("void main() {}\0\x7f", 16));
    sky::test::WriteTestFile(root / "textures/bad.png", "not a picture");
    // One row of 4097 pixels at 4 bytes each, a single pixel over the limit.
    ASSERT_TRUE(sky::WritePng(root / "textures/wide.png",
                              std::vector<uint8_t>((sky::kMaxPngSide + 1) * 4, 255),
                              sky::kMaxPngSide + 1, 1));
    ASSERT_TRUE(sky::WritePng(root / "textures/good.png", std::vector<uint8_t>(16, 255), 2, 2));
    sky::test::WriteTestFile(root / "Resources/Segments/Good.tpl.json",
                             R"({"components": [{"type": "LevelSegment"}],
                                 "children": [{"name": "Start"}, {"name": "End"}]})");
    sky::test::WriteTestFile(root / "data/segments/Good.asset.json",
                             R"({"type": "LevelSegmentData", "fields": {
                                 "levelPath": "Resources/Segments/Good.tpl.json"}})");
    sky::test::WriteTestFile(
        root / "data/Segments.asset.json",
        R"({"type": "SegmentCollection", "fields": {"_levels": ["segments/Good"]}})");
    sky::test::WriteTestFile(root / "data/RandomLevel.asset.json", R"({"type": "LevelData",
        "fields": {"settings": "{\"numberOfSegments\":-1,\"segments\":[\"segments/Good\"]}"}})");

    // Makes a new checker each time, so the second call below reads the content as it then stands.
    const auto problemsOf = [&] {
        ContentChecker checker(root);
        return checker.Check(scratch.path / "data");
    };
    std::vector<std::string> problems = problemsOf();
    // All of these must come from one Check, which shows that no problem keeps the later ones from
    // being found.
    for (const char* fragment :
         {"Resources/loop.tpl.json cannot be examined: Too many levels of symbolic links",
          "the game scene scenes/Game.scene.json is missing", "shader shaders/empty.frag is empty",
          "shader shaders/nomain.vert has no main function",
          "shader shaders/binary.frag is not GLSL text", "texture textures/bad.png is no picture",
          "texture textures/wide.png is 4097x1 pixels, more than 4096 on a side",
          "random-level settings RandomLevel: numberOfSegments -1 is below 1",
          "random-level settings RandomLevel name no finish segment"}) {
        EXPECT_TRUE(Reported(problems, fragment)) << fragment;
    }
    EXPECT_FALSE(Reported(problems, "good.png"));

    // With the file present but empty of objects, the complaint must change from a missing scene
    // to one without objects.
    sky::test::WriteTestFile(root / "scenes/Game.scene.json", R"({"objects": []})");
    problems = problemsOf();
    EXPECT_TRUE(Reported(problems, "the game scene scenes/Game.scene.json has no objects"));
}

TEST(GameToolsTest, CheckerCompilesShadersAsTheGameBuildsThemOrSaysItCouldNot) {
    ScratchDir scratch;
    const fs::path shaders = scratch.path / "content/shaders";
    // GLSL ES gives fragment shaders no default precision for float, so without this line even the
    // sound ones would fail to compile.
    const std::string head = "precision mediump float;\n";
    sky::test::WriteTestFile(
        shaders / "fine.frag",
        head + "varying vec2 uv; void main() { gl_FragColor = vec4(uv, 0, 1); }");
    // Lacks the semicolon and assigns a float to a vec4.
    sky::test::WriteTestFile(shaders / "typo.frag", head + "void main() { gl_FragColor = 1.0 }");
    sky::test::WriteTestFile(shaders / "pair.frag",
                             head + "varying vec4 tint; void main() { gl_FragColor = tint; }");
    // Supplies the tint that pair.frag reads, but assigns a vec2 to gl_Position. The blame must
    // fall on this file and not on its partner.
    sky::test::WriteTestFile(shaders / "pair.vert",
                             "attribute vec2 aPosition; varying vec4 tint;\n"
                             "void main() { tint = vec4(1); gl_Position = aPosition; }");
    // The same text as pair.frag but with no vertex file beside it, so it is joined to the
    // built-in stage. It compiles, and fails only at linking because nothing there writes tint.
    sky::test::WriteTestFile(shaders / "unfed.frag",
                             head + "varying vec4 tint; void main() { gl_FragColor = tint; }");
    const auto check = [&] {
        ContentChecker checker(scratch.path / "content");
        const std::vector<std::string> problems = checker.Check(scratch.path / "data");
        // The notes are read after Check has run, and the pair holds copies that outlive the
        // checker.
        return std::make_pair(problems, checker.notes());
    };

    const auto [problems, notes] = check();
    // A note here means the shaders could not be compiled on this machine. The skip leaves the
    // test, so the part without a context is not run either.
    if (!notes.empty()) GTEST_SKIP() << notes.front();
    for (const char* text :
         {"shader shaders/typo.frag does not compile: ",
          "shader shaders/pair.vert does not compile: ",
          "shader shaders/unfed.frag does not link with the built-in vertex stage: "}) {
        EXPECT_TRUE(Reported(problems, text)) << text;
    }
    EXPECT_FALSE(Reported(problems, "fine.frag"));
    EXPECT_FALSE(Reported(problems, "pair.frag"));

    // Where no context can be made, one note says so and nothing is a problem for it.
    ASSERT_EQ(::setenv("SDL_VIDEODRIVER", "no-such-driver", 1), 0);
    // The variable holds for the whole process, so it is removed right after this call, before an
    // assert can leave the test.
    const auto [unchecked, said] = check();
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said.front().find("shaders were not compiled"), std::string::npos) << said.front();
    // Even typo.frag must go unreported now, since nothing was compiled.
    EXPECT_FALSE(Reported(unchecked, "shaders/"));
}

}  // namespace
}  // namespace skystack
