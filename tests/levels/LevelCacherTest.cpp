/*
 * Tests the table of loaded segment templates and the background queue that fills it. Cache loads
 * a path at once, while CacheAsync starts a load or queues the path behind the one running;
 * GetSegment reads the result. The table is shared by the cachers of one engine, whereas the tests
 * read the queue and the list of finished loads from a single cacher. Background loads finish only
 * as frames are stepped, so tests wait through StepUntilCached before they look at results.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "levels/LevelCacher.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

const std::string kTall = "Assets/Resources/Segments/Tall.tpl.json";
const std::string kOffset = "Assets/Resources/Segments/Offset.tpl.json";
const std::string kFinish = "Assets/Resources/Segments/Finish.tpl.json";

TEST(LevelCacherPathTest, ConvertPathKeepsWhatFollowsTheLastResourcesWithoutExtension) {
    // The cut is made after the last "Resources/" and is case-sensitive, so a lower-case
    // "resources/" stays in the result. The extension is removed wherever it occurs, not just at
    // the end: "A.tpl.jsonB" becomes "AB", and a doubled extension disappears entirely.
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/Resources/Segments/Saw01.tpl.json", "Segments/Saw01"},
        {"Assets/Resources/Old/Resources/Segments/Saw01.tpl.json", "Segments/Saw01"},
        {"Segments/Saw01.tpl.json", "Segments/Saw01"},
        {"Segments/Saw01", "Segments/Saw01"},
        {"Resources/", ""},
        {"", ""},
        {"Assets/Resources/A.tpl.json.tpl.json", "A"},
        {"Assets/Resources/A.tpl.jsonB", "AB"},
        {"Assets/resources/A.tpl.json", "Assets/resources/A"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(LevelCacher::ConvertPath(path), expected) << path;
    }
}

class LevelCacherTest : public ::testing::Test {
  protected:
    /// Steps until the cacher has finished `count` background loads. Files are parsed on a
    /// worker, so frames are spaced out in real time (at most about 5 s in all).
    void StepUntilCached(size_t count) {
        // The size is tested before each step, so stepping stops as soon as the count is reached
        // and the queue can be examined at that moment.
        for (int i = 0; i < 5000 && cacher->cachedInThisSession().size() < count; ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(cacher->cachedInThisSession().size(), count);
    }

    sky::test::TestWorld world;
    sky::ContentModule& content =
        sky::test::AddTestContent(world, std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "levels");
    // Created last, after the content module its loads depend on.
    LevelCacher* cacher = world.Create("Cacher")->AddComponent<LevelCacher>();
};

TEST_F(LevelCacherTest, CacheLoadsATemplateOnceAndKeepsIt) {
    EXPECT_EQ(cacher->GetSegment(kTall), nullptr);
    cacher->Cache(kTall);
    // GetSegment gives null both for an unknown path and for a recorded miss, so the null before
    // Cache shows only that there is no segment yet.
    LevelSegment* first = cacher->GetSegment(kTall);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject().name(), "Segment_Tall");
    cacher->Cache(kTall);
    EXPECT_EQ(cacher->GetSegment(kTall), first);
    auto* other = world.Create("Other")->AddComponent<LevelCacher>();
    EXPECT_EQ(other->GetSegment(kTall), first) << "one table for every cacher";
}

// Uses no fixture because it needs two worlds one after the other. The inner scope ends the first
// engine before the second begins.
TEST(LevelCacherEngineTest, EachEngineStartsWithAnEmptyTable) {
    const std::string missing = "Assets/Resources/Segments/CacherMiss.tpl.json";
    const auto fixtures = std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "levels";
    {
        sky::test::TestWorld world;
        sky::test::AddTestContent(world, fixtures);
        world.Create("Cacher")->AddComponent<LevelCacher>()->Cache(missing);
    }
    sky::test::TestWorld world;
    sky::test::AddTestContent(world, fixtures);
    auto* cacher = world.Create("Cacher")->AddComponent<LevelCacher>();
    // A recorded miss would stop this load from starting. That it does start shows the table is
    // empty again.
    cacher->CacheAsync(missing);
    EXPECT_TRUE(cacher->isLoadingToCache()) << "the miss of another engine does not count";
}

TEST_F(LevelCacherTest, MissesAndNonSegmentsAreRecordedAsNothing) {
    const std::string missing = "Assets/Resources/Segments/CacherMiss.tpl.json";
    const std::string loose = "Assets/Resources/Segments/NotASegment.tpl.json";
    cacher->Cache(missing);
    cacher->Cache(loose);
    EXPECT_EQ(cacher->GetSegment(missing), nullptr);
    EXPECT_EQ(cacher->GetSegment(loose), nullptr);
    // GetSegment cannot tell a recorded miss from an unknown path, but CacheAsync can: it skips
    // any path that has an entry, even an empty one.
    cacher->CacheAsync(missing);
    cacher->CacheAsync(loose);
    EXPECT_TRUE(cacher->queue().empty()) << "an entry holding nothing still counts";
    EXPECT_FALSE(cacher->isLoadingToCache());
}

TEST_F(LevelCacherTest, BackgroundLoadsRunOneAtATimeInCallOrder) {
    cacher->CacheAsync(kOffset);
    EXPECT_TRUE(cacher->isLoadingToCache()) << "the first load starts at once";
    cacher->CacheAsync(kFinish);
    cacher->CacheAsync(kFinish);
    EXPECT_EQ(cacher->queue(), (std::deque<std::string>{kFinish})) << "queued once";
    cacher->CacheAsync(kOffset);
    EXPECT_EQ(cacher->queue(), (std::deque<std::string>{kFinish, kOffset}))
        << "a path still loading is in neither table nor queue, so it queues again";
    StepUntilCached(1);
    EXPECT_EQ(cacher->queue(), (std::deque<std::string>{kOffset})) << "Finish started next";
    // The finished list records loads, not distinct paths, so Offset appears twice and three
    // completions are awaited for two templates.
    StepUntilCached(3);
    EXPECT_EQ(cacher->cachedInThisSession(), (std::vector<std::string>{kOffset, kFinish, kOffset}));
    EXPECT_FALSE(cacher->isLoadingToCache());
    EXPECT_NE(cacher->GetSegment(kOffset), nullptr);
    EXPECT_NE(cacher->GetSegment(kFinish), nullptr);
}

TEST_F(LevelCacherTest, MissingBackgroundLoadLogsAndTheQueueGoesOn) {
    const std::string missing = "Assets/Resources/Segments/AsyncMiss.tpl.json";
    cacher->CacheAsync(missing);
    cacher->CacheAsync(kTall);
    // A failed load counts as finished too; otherwise the wait for two would run out and the queue
    // would stop at the missing file.
    StepUntilCached(2);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Error, "Asset was not found at " + missing), 1);
    EXPECT_EQ(cacher->GetSegment(missing), nullptr);
    EXPECT_NE(cacher->GetSegment(kTall), nullptr);
    cacher->CacheAsync(kTall);
    EXPECT_FALSE(cacher->isLoadingToCache()) << "already in the table";
}

TEST_F(LevelCacherTest, AnInterruptedLoadResumesWhenTheCacherIsActiveAgain) {
    cacher->CacheAsync(kOffset);
    cacher->CacheAsync(kFinish);
    cacher->sceneObject().SetActive(false);
    EXPECT_FALSE(cacher->isLoadingToCache());
    // The interrupted path returns to the front, ahead of Finish, so the original order survives
    // the pause.
    EXPECT_EQ(cacher->queue(), (std::deque<std::string>{kOffset, kFinish}));
    // These frames pass while the cacher is inactive. The final list holds each path exactly once,
    // so the interrupted attempt is not recorded as a finished load.
    world.Step(3);
    cacher->sceneObject().SetActive(true);
    StepUntilCached(2);
    EXPECT_EQ(cacher->cachedInThisSession(), (std::vector<std::string>{kOffset, kFinish}));
}

}  // namespace
}  // namespace skystack
