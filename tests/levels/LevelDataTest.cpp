/*
 * Checks how levels and worlds report completion, best times, order and settings, using the asset
 * fixtures under "levels". Progress lives in the preference store under keys made from a prefix
 * and the level's asset name. The setters write there, and the level and world getters read it
 * back, so a world's progress and total time change as soon as one of its levels does. The fixture
 * builds a test world and adds the content to it before each test body, and the tests then find
 * assets by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "levels/WorldData.h"
#include "levels/WorldDataCollection.h"
#include "platform/content/DataAssets.h"
#include "platform/content/Preferences.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

std::filesystem::path LevelFixtures() {
    return std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "levels";
}

class LevelDataTest : public ::testing::Test {
  protected:
    LevelData* Level(const char* name) { return sky::DataAssets::Find<LevelData>(name); }
    WorldData* World(const char* name) { return sky::DataAssets::Find<WorldData>(name); }

    // Must stay declared before content: members are initialised in declaration order, and the
    // next initialiser passes this world to AddTestContent.
    sky::test::TestWorld world;
    sky::ContentModule& content = sky::test::AddTestContent(world, LevelFixtures());
};

// The split yields one more entry than there are commas and trims nothing. So "a,b," gives three
// entries, the last one empty, and an empty text gives one empty entry rather than an empty list.
TEST(LevelSegmentsListTest, SplitsAtEveryCommaKeepingEmptyAndBlankEntries) {
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"a,b,", {"a", "b", ""}},
        {"", {""}},
        {",,", {"", "", ""}},
        {"a", {"a"}},
        {" a,a", {" a", "a"}},
        {"Assets/Resources/S/A.tpl.json,Assets/Resources/S/B.tpl.json",
         {"Assets/Resources/S/A.tpl.json", "Assets/Resources/S/B.tpl.json"}},
    };
    for (const auto& c : cases) {
        LevelData level;
        level.segments = c.text;
        EXPECT_EQ(level.GetSegmentsList(), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(LevelDataTest, FreshInstallHasNoProgressAnywhere) {
    for (const char* name : {"levels/World1", "levels/World2", "levels/Empty"}) {
        WorldData* w = World(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->GetProgress(), 0.0f) << name;
        EXPECT_EQ(w->GetAccTime(), 0.0f) << name;
        // For levels/Empty this loop has nothing to visit; its zero progress and time above come
        // from a world without levels.
        for (const auto& level : w->GetLevels()) {
            EXPECT_FALSE(level->Completed());
            EXPECT_EQ(level->FastestTime(), 0.0f);
        }
    }
}

TEST_F(LevelDataTest, CompletionReadsTrueOnlyForExactlyOne) {
    LevelData* chain = Level("levels/Chain");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->CompletedKey(), "levels_completed__levels/Chain");
    // Each pass overwrites the same key, so the cases need no cleanup. Reading is stricter than
    // "non-zero": a stored 2 or -1 counts as not completed.
    for (const auto& [stored, reads] : {std::pair{1, true}, {2, false}, {0, false}, {-1, false}}) {
        sky::Preferences::SetInt(chain->CompletedKey(), stored);
        EXPECT_EQ(chain->Completed(), reads) << stored;
    }
    chain->SetCompleted(true);
    // The fallback of -5 is a value SetCompleted does not write, so a missing key cannot pass for
    // a stored 1 here or a stored 0 below.
    EXPECT_EQ(sky::Preferences::GetInt(chain->CompletedKey(), -5), 1);
    chain->SetCompleted(false);
    EXPECT_EQ(sky::Preferences::GetInt(chain->CompletedKey(), -5), 0);
}

TEST_F(LevelDataTest, FastestTimeIsStoredUnchanged) {
    LevelData* chain = Level("levels/Chain");
    chain->SetFastestTime(12.5f);
    EXPECT_EQ(chain->FastestTime(), 12.5f);
    // Reads the store directly to pin the key's spelling. A changed prefix would lose the times
    // players already have, yet FastestTime would still agree with SetFastestTime.
    EXPECT_EQ(sky::Preferences::GetFloat("levels_time__levels/Chain", 0.0f), 12.5f);
    chain->SetFastestTime(40.0f);
    EXPECT_EQ(chain->FastestTime(), 40.0f) << "whether it is faster is the caller's decision";
}

// Does not use the fixture, which adds the content before the test body runs; here the preferences
// file has to be in place first.
TEST(LevelBestTimeTest, StoredTimesThatNoRunMakesShowAsNoBestTime) {
    sky::test::TestWorld world;
    // Below the smallest normal float, about 1.18e-38, yet still greater than zero, so a plain
    // "time > 0" test would let it through.
    const std::string denormal = "1e-40";
    sky::test::WriteTestFile(world.dataDir() / "preferences.json", R"({
        "levels_time__levels/Chain": -3.5, "levels_time__levels/Second": )" +
                                                                       denormal + R"(,
        "levels_time__levels/Third": 0, "levels_completed__levels/Chain": 1 })");
    sky::test::AddTestContent(world, LevelFixtures());
    for (const char* name : {"levels/Chain", "levels/Second", "levels/Third"}) {
        EXPECT_EQ(sky::DataAssets::Find<LevelData>(name)->FastestTime(), 0.0f) << name;
    }
    // Three stored times give three warnings, so a stored 0 is reported along with the negative
    // and the denormal one. Counted before GetAccTime reads the times again.
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "Ignoring a best time"), 3);
    EXPECT_EQ(sky::DataAssets::Find<WorldData>("levels/World1")->GetAccTime(), 0.0f);
    EXPECT_TRUE(sky::DataAssets::Find<LevelData>("levels/Chain")->Completed()) << "kept";

    LevelData* chain = sky::DataAssets::Find<LevelData>("levels/Chain");
    // The setter meets the same kinds of value as the file above, plus NaN and infinity. NaN fails
    // every ordered comparison, so a check written as "reject if time <= 0" would miss it.
    for (float refused : {0.0f, -1.0f, 1e-40f, std::nanf(""), INFINITY}) {
        chain->SetFastestTime(refused);
        EXPECT_EQ(chain->FastestTime(), 0.0f) << refused;
    }
    chain->SetFastestTime(9.5f);
    EXPECT_EQ(chain->FastestTime(), 9.5f) << "the next real win replaces the odd value";
}

TEST_F(LevelDataTest, WorldProgressAndTimeFollowTheStoreAtOnce) {
    WorldData* w1 = World("levels/World1");
    // World1 holds Chain and Second, so one completed level of two gives 0.5. The WorldData
    // pointer is fetched once and kept, which shows that it holds no stale total.
    Level("levels/Second")->SetCompleted(true);
    EXPECT_FLOAT_EQ(w1->GetProgress(), 0.5f);
    Level("levels/Chain")->SetCompleted(true);
    EXPECT_FLOAT_EQ(w1->GetProgress(), 1.0f);
    Level("levels/Chain")->SetFastestTime(10.25f);
    Level("levels/Second")->SetFastestTime(4.5f);
    // 10.25 + 4.5 = 14.75. Second also belongs to World2, so its 4.5 counts in both worlds.
    EXPECT_FLOAT_EQ(w1->GetAccTime(), 14.75f);
    EXPECT_FLOAT_EQ(World("levels/World2")->GetAccTime(), 4.5f) << "Third has no time";
    // A world with no levels reports 0 instead of dividing by its level count.
    EXPECT_EQ(World("levels/Empty")->GetProgress(), 0.0f);
}

TEST_F(LevelDataTest, NextLevelAndWorldLookups) {
    WorldData* w1 = World("levels/World1");
    WorldData* w2 = World("levels/World2");
    LevelData* chain = Level("levels/Chain");
    LevelData* second = Level("levels/Second");
    LevelData* third = Level("levels/Third");
    EXPECT_EQ(w1->GetNumberOfLevels(), 2);
    EXPECT_EQ(w1->GetLevelAfter(chain), second);
    // A null result means either "last level" or "not in this world"; a caller that must tell them
    // apart needs ContainsLevel.
    EXPECT_EQ(w1->GetLevelAfter(second), nullptr) << "last level";
    EXPECT_EQ(w1->GetLevelAfter(third), nullptr) << "not in the world";
    EXPECT_EQ(w2->GetLevelAfter(second), third);
    EXPECT_TRUE(w2->ContainsLevel(third));
    EXPECT_FALSE(w1->ContainsLevel(third));

    auto* worlds = sky::DataAssets::Find<WorldDataCollection>("levels/Worlds");
    ASSERT_NE(worlds, nullptr);
    EXPECT_EQ(worlds->GetNumberOfWorlds(), 3);
    // Second is in World1 and World2, so the answer depends on the order of the worlds in the
    // collection.
    EXPECT_EQ(worlds->GetWorldFromLevel(second), w1) << "the first world holding it";
    EXPECT_EQ(worlds->GetWorldFromLevel(third), w2);
    LevelData stranger;
    EXPECT_EQ(worlds->GetWorldFromLevel(&stranger), nullptr);
}

TEST_F(LevelDataTest, SettingsParseWithDefaultsForMissingKeys) {
    std::optional<LevelCreatorSettings> chain = Level("levels/Chain")->Settings();
    ASSERT_TRUE(chain.has_value());
    EXPECT_EQ(chain->seed, 3);
    EXPECT_FLOAT_EQ(chain->cameraSpeed, 1.5f);
    EXPECT_FLOAT_EQ(chain->sawSpeed, 2.0f);
    EXPECT_EQ(chain->numberOfSegments, 4);
    EXPECT_EQ(chain->segments, (std::vector<std::string>{"segments/Tall"}));

    std::optional<LevelCreatorSettings> second = Level("levels/Second")->Settings();
    ASSERT_TRUE(second.has_value());
    // Starts from the default settings and changes only the seed, so the whole-struct comparison
    // also covers the fields that Second leaves out.
    LevelCreatorSettings expected;
    expected.seed = 9;
    EXPECT_EQ(*second, expected);
}

TEST_F(LevelDataTest, UnparsableSettingsGiveNoneAndAWarningNamingTheLevel) {
    EXPECT_FALSE(Level("levels/Third")->Settings().has_value());
    // The fixture's log starts afresh for each test, so the single Settings call above accounts
    // for the one warning.
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "levels/Third"), 1);
}

}  // namespace
}  // namespace skystack
