/*
 * Tests how a level is built as a chain of segments, either from the path list of a LevelData or
 * at random from settings. MakeCreator wires a creator and activates it, which builds the first
 * level; later calls to GenerateLevel replace that level at once. Placed reads the resulting
 * segments from the creator's children, and UsedNames reads the data records behind them. The rest
 * covers how settings reach the parts of a segment, which source the settings come from and how
 * they are saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/Cannon.h"
#include "levels/IUseCreatorSettings.h"
#include "levels/LevelCreator.h"
#include "levels/MoveLeftToRight.h"
#include "platform/content/DataAssets.h"
#include "platform/content/Preferences.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

// Global because the probes are clones made during the build, to which a test holds no pointer.
// SetUp clears it so that calls from an earlier test do not count.
std::vector<std::string> g_probeCalls;

/// Records, per tag, when its hooks and settings arrive.
class SettingsProbe : public sky::Component, public IUseCreatorSettings {
    SKY_TYPE(SettingsProbe)
  public:
    std::string tag;
    void UpdateSettings(const LevelCreatorSettings& settings) override {
        // The seed is included to show which settings arrived, as in "root:settings 42".
        g_probeCalls.push_back(tag + ":settings " + std::to_string(settings.seed));
    }

  protected:
    void OnCreate() override { g_probeCalls.push_back(tag + ":create"); }
    void OnFirstFrame() override { g_probeCalls.push_back(tag + ":first frame"); }
};
// Registering the field lets a template give each probe its own tag, which is already set when
// OnCreate reads it.
SKY_DEFINE_TYPE(SettingsProbe) { fields.Field("tag", &SettingsProbe::tag); }

// Builds the asset path form used in LevelData::segments. Data records go by a shorter name:
// Path("Tall") belongs to "segments/Tall".
std::string Path(const char* name) {
    return std::string("Assets/Resources/Segments/") + name + ".tpl.json";
}

class LevelCreatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before a test builds a level from the Probe template, which uses this type.
        sky::RegisterTypes<SettingsProbe>();
        g_probeCalls.clear();
    }

    /// A creator at `position` wired to the fixture collection; it builds its first level
    /// when activated, after `prepare` has run.
    LevelCreator* MakeCreator(sky::Vector3 position,
                              const std::function<void(LevelCreator&)>& prepare = {}) {
        auto* object = world.Create("Creator");
        // Activation builds a level right away, so the object stays inactive until the cacher, the
        // randomizer, the collection and the test's own changes are in place.
        object->SetActive(false);
        object->transform().SetPosition(position);
        auto* creator = object->AddComponent<LevelCreator>();
        creator->levelCacher = world.Create("Cacher")->AddComponent<LevelCacher>();
        creator->levelRandomizer = world.Create("Randomizer")->AddComponent<LevelRandomizer>();
        creator->segments = sky::DataAssets::Find<SegmentCollection>("segments/All");
        if (prepare) prepare(*creator);
        object->SetActive(true);
        return creator;
    }

    static LevelData* Level(const char* name) { return sky::DataAssets::Find<LevelData>(name); }

    // Walks the direct children in order, which for a built level is the order of the chain.
    // Children already destroyed, and those without a LevelSegment, are left out.
    static std::vector<LevelSegment*> Placed(LevelCreator& creator) {
        std::vector<LevelSegment*> placed;
        sky::SceneObject& root = creator.sceneObject();
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            sky::SceneObject* child = root.GetChild(i);
            if (child->IsDestroyed()) continue;
            if (auto* segment = child->GetComponent<LevelSegment>()) placed.push_back(segment);
        }
        return placed;
    }

    // Names the records the creator used, in order. Two levels count as equal in these tests when
    // these lists match, whatever objects were placed.
    static std::vector<std::string> UsedNames(const LevelCreator& creator) {
        std::vector<std::string> names;
        for (const auto& entry : creator.GetUsedSegments()) names.push_back(entry->assetName);
        return names;
    }

    // `count` is the number of segments before the closing finish segment, so a level that can be
    // filled has count + 1 of them. The fixed default seed keeps a run repeatable.
    static LevelCreatorSettings RandomSettings(std::vector<std::string> allowed, int count,
                                               int seed = 1) {
        LevelCreatorSettings settings;
        settings.segments = std::move(allowed);
        settings.numberOfSegments = count;
        settings.seed = seed;
        return settings;
    }

    sky::test::TestWorld world;
    sky::ContentModule& content =
        sky::test::AddTestContent(world, std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "levels");
};

TEST_F(LevelCreatorTest, LevelDataChainsEachStartOnThePreviousEnd) {
    LevelCreator* creator = MakeCreator(
        {0.0f, -3.0f, 0.25f}, [](LevelCreator& c) { c.levelData = Level("levels/Chain"); });
    const std::vector<LevelSegment*> placed = Placed(*creator);
    ASSERT_EQ(placed.size(), 3u);
    // The first segment starts at the creator's own position, z included, and the z of 0.25 must
    // carry through the whole chain.
    EXPECT_EQ(placed[0]->getStartPos(), (sky::Vector3{0.0f, -3.0f, 0.25f}));
    EXPECT_EQ(placed[1]->getStartPos(), placed[0]->getEndPos());
    EXPECT_EQ(placed[2]->getStartPos(), placed[1]->getEndPos());
    // Tall and Offset together climb 18, from -3 to 15, and shift x by 2. The next segment
    // therefore does not start above the creator.
    EXPECT_EQ(placed[1]->getEndPos(), (sky::Vector3{2.0f, 15.0f, 0.25f}));
    EXPECT_EQ(UsedNames(*creator),
              (std::vector<std::string>{"segments/Tall", "segments/Offset", "segments/Hazards"}));
    EXPECT_TRUE(world.log().Contains("LevelCreator.GenerateLevelFromLevelData();"));
    EXPECT_TRUE(world.log().Contains("l : 3"));
}

// Each case puts one unusable path between two good ones. Offset must then start on Tall's end, so
// a skipped segment leaves no gap.
TEST_F(LevelCreatorTest, UnusableSegmentsAreSkippedWithAWarningAndTheChainGoesOn) {
    struct Case {
        const char* middle;
        const char* warning;
    };
    const Case cases[] = {
        {"Assets/Resources/Segments/NotInTheCollection.tpl.json",
         "Unable to find data for segments Assets/Resources/Segments/NotInTheCollection.tpl.json"},
        {"Assets/Resources/Segments/Missing.tpl.json",
         "Assets/Resources/Segments/Missing.tpl.json"},
        {"Assets/Resources/Segments/NoEnd.tpl.json", "Assets/Resources/Segments/NoEnd.tpl.json"},
    };
    for (const Case& c : cases) {
        LevelData level;
        level.assetName = "levels/Skips";
        level.segments = Path("Tall") + "," + c.middle + "," + Path("Offset");
        LevelCreator* creator = MakeCreator({}, [&](LevelCreator& lc) { lc.levelData = &level; });
        const std::vector<LevelSegment*> placed = Placed(*creator);
        ASSERT_EQ(placed.size(), 2u) << c.middle;
        EXPECT_EQ(placed[1]->getStartPos(), placed[0]->getEndPos()) << c.middle;
        EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, c.warning), 1) << c.middle;
        // The level is a local of this iteration, so the creator pointing to it goes first.
        // Clearing the log keeps the count of one warning valid for the next case.
        world.engine().DestroyImmediate(&creator->sceneObject());
        world.log().Clear();
    }
}

TEST_F(LevelCreatorTest, ALevelListingMoreSegmentsThanTheCapBuildsTheFirstOnesAndItsLast) {
    // Paths outside the collection are skipped cheaply; the count is what matters here.
    LevelData level;
    level.assetName = "levels/Endless";
    // The list has 10500 unknown paths plus the final Offset, 10501 in all. Offset follows the
    // last comma directly, so no empty entry arises.
    for (int i = 0; i < kMaxLevelSegments + 500; ++i) level.segments += "Nowhere,";
    level.segments += Path("Offset");
    LevelCreator* creator = MakeCreator({}, [&](LevelCreator& c) { c.levelData = &level; });
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning,
                                "Level levels/Endless lists 10501 segments; building the first "
                                "9999 and the last"),
              1);
    // With a cap of 10000, the first 9999 entries are tried and each one warns. The last place is
    // kept for the final entry, the only one that can be found.
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "Unable to find data for segments "),
              kMaxLevelSegments - 1);
    EXPECT_EQ(UsedNames(*creator), (std::vector<std::string>{"segments/Offset"}));
}

TEST_F(LevelCreatorTest, EmptySegmentsTextLooksUpOneEmptyPath) {
    LevelCreator* creator =
        MakeCreator({}, [](LevelCreator& c) { c.levelData = Level("levels/Third"); });
    EXPECT_TRUE(Placed(*creator).empty());
    EXPECT_EQ(world.log().Count(sky::Log::Level::Info, "levelPath : "), 1);
    // Splitting an empty text yields one empty entry, not none, so there is one lookup and one
    // warning.
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "Unable to find data for segments "), 1);
}

TEST_F(LevelCreatorTest, RandomLevelEndsWithAFinishSegment) {
    LevelCreator* creator = MakeCreator({}, [](LevelCreator& c) {
        c.SetSettings(RandomSettings({"segments/Tall", "segments/Offset", "segments/Finish"}, 5));
    });
    const std::vector<LevelSegment*> placed = Placed(*creator);
    // Five random segments plus the closing finish segment.
    ASSERT_EQ(placed.size(), 6u);
    const auto& used = creator->GetUsedSegments();
    // Although the finish segment is among the allowed names, it may not be drawn for one of the
    // places before the last. Writing i + 1 < size avoids the unsigned wrap that size - 1 would
    // give on an empty list.
    for (size_t i = 0; i + 1 < used.size(); ++i) {
        EXPECT_NE(used[i]->GetType(), LevelSegmentData::Types::FINISH_LINE);
    }
    EXPECT_EQ(used.back()->GetType(), LevelSegmentData::Types::FINISH_LINE);
    for (size_t i = 1; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i]->getStartPos(), placed[i - 1]->getEndPos());
    }
    // How often each record is drawn depends on the seed, so only the sum is fixed: every pick
    // raises one counter, the finish included.
    int picks = 0;
    for (const char* name : {"segments/Tall", "segments/Offset", "segments/Finish"}) {
        picks += sky::DataAssets::Find<LevelSegmentData>(name)->appearances;
    }
    EXPECT_EQ(picks, 6);
}

TEST_F(LevelCreatorTest, RandomLevelWithNothingAllowedBuildsNothing) {
    for (int count : {3, 0, -2}) {
        world.log().Clear();
        LevelCreator* creator =
            MakeCreator({}, [&](LevelCreator& c) { c.SetSettings(RandomSettings({}, count)); });
        EXPECT_TRUE(Placed(*creator).empty());
        EXPECT_EQ(
            world.log().Count(sky::Log::Level::Warning, "No data returned - should not happen"),
            std::max(count, 0) + 1);
        world.engine().DestroyImmediate(&creator->sceneObject());
    }
}

TEST_F(LevelCreatorTest, OneSeedOneLevel) {
    const std::vector<std::string> allowed = {"segments/Tall", "segments/Offset",
                                              "segments/Hazards", "segments/Finish"};
    LevelCreator* creator =
        MakeCreator({}, [&](LevelCreator& c) { c.SetSettings(RandomSettings(allowed, 12, 77)); });
    const std::vector<std::string> first = UsedNames(*creator);
    // Twelve segments and the finish.
    ASSERT_EQ(first.size(), 13u);
    // Building again with unchanged settings must restart the random sequence from the seed; if it
    // ran on from the first build, the second level could differ.
    creator->GenerateLevel();
    EXPECT_EQ(UsedNames(*creator), first);
    bool anotherSeedDiffers = false;
    // Another seed may happen to give the same level, so up to five are tried and one difference
    // is enough.
    for (int seed = 1; seed <= 5 && !anotherSeedDiffers; ++seed) {
        creator->SetSettings(RandomSettings(allowed, 12, seed));
        creator->GenerateLevel();
        anotherSeedDiffers = UsedNames(*creator) != first;
    }
    EXPECT_TRUE(anotherSeedDiffers);
}

TEST_F(LevelCreatorTest, RebuildingInOneFrameLeavesOnlyTheLastLevel) {
    LevelCreator* creator =
        MakeCreator({}, [](LevelCreator& c) { c.levelData = Level("levels/Chain"); });
    // An inactive segment that the creator did not build itself. The next build must clear it too,
    // so removal cannot rely on the creator's own record or on active objects alone.
    auto* stray = world.Create("Stray", &creator->sceneObject());
    stray->SetActive(false);
    stray->AddComponent<LevelSegment>();
    creator->levelData = Level("levels/Second");
    creator->GenerateLevel();
    // No frame passes between the two builds, so the first one's segments must be gone
    // immediately, without waiting for the end of the frame.
    creator->GenerateLevel();
    EXPECT_EQ(creator->sceneObject().ChildCount(), 1u) << "old and inactive segments gone at once";
    EXPECT_EQ(Placed(*creator).size(), 1u);
    // Searches the whole engine, so a segment that had merely been detached from the creator would
    // still be found.
    EXPECT_EQ(sky::Engine::Current().FindAll<LevelSegment>(true).size(), 1u);
}

TEST_F(LevelCreatorTest, SettingsReachActivePartsAfterCreationAndBeforeTheFirstFrame) {
    LevelData level;
    level.assetName = "levels/ProbeLevel";
    level.segments = Path("Probe");
    level.settings = "{\"seed\":42}";
    MakeCreator({}, [&](LevelCreator& c) { c.levelData = &level; });
    // The first-frame hooks need a step, while creation and settings already happened during the
    // build.
    world.Step();
    // All three probes are created before any settings go out, so UpdateSettings can rely on
    // OnCreate having run throughout the segment. The disabled probe gets neither settings nor a
    // first frame.
    EXPECT_EQ(g_probeCalls, (std::vector<std::string>{
                                "root:create", "deep:create", "disabled:create", "root:settings 42",
                                "deep:settings 42", "root:first frame", "deep:first frame"}));
}

TEST_F(LevelCreatorTest, HazardsMoveAtTheLevelsSawSpeed) {
    LevelCreator* creator =
        MakeCreator({}, [](LevelCreator& c) { c.levelData = Level("levels/Chain"); });
    auto* saw = creator->sceneObject().GetComponentInChildren<MoveLeftToRight>();
    ASSERT_NE(saw, nullptr);
    // The saw's segment sits on Offset's end at x = 2. With sawSpeed 2 its half-cycle takes
    // 0.5 s, so it is at the far end then; at its authored speed it would be at the centre.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(saw->transform().position().x, 0.0f, 1e-3f);
}

TEST_F(LevelCreatorTest, RebuildingTakesTheWaitingProjectilesAlong) {
    LevelCreator* creator =
        MakeCreator({}, [](LevelCreator& c) { c.levelData = Level("levels/Chain"); });
    // Gives the cannon a frame in which to prepare its projectile, which is then held as a
    // reference that turns false once the object is destroyed.
    world.Step();
    auto* cannon = creator->sceneObject().GetComponentInChildren<Cannon>();
    ASSERT_NE(cannon, nullptr);
    sky::Ref<sky::SceneObject> waiting = cannon->preparedBullet();
    ASSERT_TRUE(waiting);
    creator->GenerateLevel();
    // Lets pending destruction finish before the reference is tested. A projectile that outlived
    // its cannon would be left behind by every rebuild.
    world.Step();
    EXPECT_FALSE(waiting);
    EXPECT_EQ(sky::FindAll<Cannon>().size(), 1u);
}

// The assigned level comes first, then the saved text, and with neither the settings last used
// remain. The steps below change one source at a time, and each relies on the state left by the
// one before.
TEST_F(LevelCreatorTest, SettingsSourceOrder) {
    LevelCreator* creator =
        MakeCreator({}, [](LevelCreator& c) { c.levelData = Level("levels/Chain"); });
    EXPECT_EQ(creator->Settings().seed, 3);
    creator->levelData = nullptr;
    EXPECT_EQ(creator->Settings().seed, 3) << "nothing saved: the last level's settings stay";

    sky::Preferences::SetString(LevelCreator::kSaveKey, "{\"seed\":8}");
    EXPECT_EQ(creator->Settings().seed, 8);
    sky::Preferences::SetString(LevelCreator::kSaveKey, "{\"seed\":9}");
    EXPECT_EQ(creator->Settings().seed, 9) << "the saved text is read again on every read";

    // Text that is present but unreadable gives the defaults and a warning; it does not fall back
    // to the previous seed of 9.
    sky::Preferences::SetString(LevelCreator::kSaveKey, "broken");
    EXPECT_EQ(creator->Settings(), LevelCreatorSettings{}) << "unparsable: defaults";
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, LevelCreator::kSaveKey), 1);

    creator->levelData = Level("levels/Third");
    EXPECT_EQ(creator->Settings(), LevelCreatorSettings{});
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "levels/Third"), 1);
    // A second read of the same level adds no warning, so its result is kept, failed parse
    // included. The saved text is handled differently and is parsed on each read.
    creator->Settings();
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "levels/Third"), 1) << "parsed once";
}

TEST_F(LevelCreatorTest, SaveLogsAndStoresTheSettingsJson) {
    LevelCreator* creator =
        MakeCreator({}, [](LevelCreator& c) { c.levelData = Level("levels/Chain"); });
    // Stores the settings in effect, which here come from the assigned level, seed 3 included.
    creator->Save();
    const std::string json = creator->GetSettingsStr();
    // The stored text itself, key order included: other readers of the store may rely on it.
    EXPECT_EQ(sky::Preferences::GetString(LevelCreator::kSaveKey, ""),
              R"({"seed":3,"cameraSpeed":1.5,"sawSpeed":2.0,"numberOfSegments":4,)"
              R"("segments":["segments/Tall"]})");
    EXPECT_EQ(world.log().Count(sky::Log::Level::Info, json), 1);
    // The stored text must also give back the same settings when parsed, so saving loses nothing.
    std::optional<LevelCreatorSettings> back = LevelCreatorSettings::FromJson(json);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, creator->Settings());
}

}  // namespace
}  // namespace skystack
