/*
 * Checks the weighted draw that picks a level's next segment. Each entry's weight becomes a window
 * on a line from 0 to the total weight, one value is drawn from the shared SeededRandom, and the
 * entry whose window holds it is picked and counted. Because that generator is shared static
 * state, a test that depends on exact picks sets the seed right before drawing. The fixture's
 * entries are owned by a vector, while the collection and the randomizer only refer to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelRandomizer.h"
#include "levels/SeededRandom.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

using Types = LevelSegmentData::Types;

class LevelRandomizerTest : public ::testing::Test {
  protected:
    // Registers the entry with the collection before ownership moves into entries. The returned
    // pointer stays valid when the vector grows, since only the unique_ptr moves and not the
    // object.
    LevelSegmentData* Add(std::string name, Types type, float rarity) {
        auto entry = std::make_unique<LevelSegmentData>();
        entry->assetName = name;
        entry->levelPath = "Resources/Segments/" + name + ".tpl.json";
        entry->SetAuthored(type, rarity);
        collection.AddSegment(*entry);
        entries.push_back(std::move(entry));
        return entries.back().get();
    }

    /// The value the next shared draw over [0, total] would give from `seed`.
    static float NthDraw(int32_t seed, int n, float total) {
        // Reseeds and advances the shared generator, so callers must set the seed again before
        // they draw through the randomizer.
        SeededRandom::SetSeed(seed);
        float r = 0.0f;
        for (int i = 0; i < n; ++i) r = SeededRandom::Range(0.0f, total);
        return r;
    }

    sky::test::TestWorld world;
    LevelRandomizer* randomizer = world.Create("Randomizer")->AddComponent<LevelRandomizer>();
    // Declared before the collection and therefore destroyed after it, so the entries outlive the
    // collection that refers to them.
    std::vector<std::unique_ptr<LevelSegmentData>> entries;
    SegmentCollection collection;
};

TEST_F(LevelRandomizerTest, SingleEntryIsAlwaysPickedAndCounted) {
    LevelSegmentData* only = Add("Only", Types::STANDARD, 1.0f);
    randomizer->SetSegments(&collection);
    SeededRandom::SetSeed(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(randomizer->GetNextSegment(false), only);
    EXPECT_EQ(only->appearances, 5);
    EXPECT_EQ(only->GetChanceStart(), 0.0f);
    // A standard entry weighs 1 + rarity outside the last slot, so a rarity of 1 gives a window of
    // 0 to 2.
    EXPECT_EQ(only->GetChanceEnd(), 2.0f);
}

TEST_F(LevelRandomizerTest, WindowsLieEndToEndAndSkipZeroWeights) {
    LevelSegmentData* a = Add("A", Types::STANDARD, 1.0f);
    LevelSegmentData* finish = Add("F", Types::FINISH_LINE, 0.3f);
    // Values no draw would produce, so any write to this window would show in the checks below.
    finish->SetChanceSettings(-7.0f, -6.0f);  // from an earlier draw
    LevelSegmentData* b = Add("B", Types::REWARD, 0.5f);
    randomizer->SetSegments(&collection);
    // Weights are A 1 + 1 = 2, F 0 because this is not the last slot, and B 1 + 0.5 = 1.5. B
    // therefore starts where A ends, at 2, and ends at 3.5 as if F were not there.
    randomizer->GetNextSegment(false);
    EXPECT_EQ(a->GetChanceStart(), 0.0f);
    EXPECT_EQ(a->GetChanceEnd(), 2.0f);
    EXPECT_EQ(b->GetChanceStart(), 2.0f);
    EXPECT_EQ(b->GetChanceEnd(), 3.5f);
    EXPECT_EQ(finish->GetChanceStart(), -7.0f) << "left out of the draw, window untouched";
    EXPECT_EQ(finish->GetChanceEnd(), -6.0f);
}

TEST_F(LevelRandomizerTest, ABoundaryValueGoesToTheEarlierWindow) {
    LevelSegmentData* a = Add("A", Types::STANDARD, 1.0f);
    LevelSegmentData* b = Add("B", Types::STANDARD, 0.5f);
    a->SetChanceSettings(0.0f, 2.0f);
    b->SetChanceSettings(2.0f, 3.5f);
    const struct {
        float r;
        LevelSegmentData* expected;
    } cases[] = {{0.0f, a}, {2.0f, a}, {2.0001f, b}, {3.5f, b}, {3.6f, nullptr}};
    // Both ends of a window are inclusive and the first match wins, so 2.0 goes to A although B's
    // window also starts there. A value past the last window, such as 3.6, picks nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(LevelRandomizer::PickByWindow({a, b}, c.r), c.expected) << c.r;
    }
}

TEST_F(LevelRandomizerTest, PicksFollowTheSeededDraw) {
    LevelSegmentData* a = Add("A", Types::STANDARD, 1.0f);
    LevelSegmentData* b = Add("B", Types::STANDARD, 0.5f);
    randomizer->SetSegments(&collection);
    for (int n = 1; n <= 20; ++n) {
        // 3.5 is the total weight, 2 for A plus 1.5 for B. This must come before SetSeed(5) below,
        // or the prediction itself would use up the draws the randomizer should get.
        const float r = NthDraw(5, n, 3.5f);
        SeededRandom::SetSeed(5);
        LevelSegmentData* picked = nullptr;
        for (int i = 0; i < n; ++i) picked = randomizer->GetNextSegment(false);
        EXPECT_EQ(picked, r <= 2.0f ? a : b) << "draw " << n << " r " << r;
    }
}

TEST_F(LevelRandomizerTest, EmptyDrawReturnsNothingButStillAdvancesOnce) {
    Add("F", Types::FINISH_LINE, 1.0f);
    // The second draw after the seed is what remains next if the empty pick uses exactly one.
    // Keeping that cost fixed means a pick that finds nothing does not shift the later sequence.
    const float secondDraw = NthDraw(9, 2, 1.0f);
    randomizer->SetSegments(&collection);
    SeededRandom::SetSeed(9);
    EXPECT_EQ(randomizer->GetNextSegment(false), nullptr);
    EXPECT_EQ(SeededRandom::Range(0.0f, 1.0f), secondDraw);

    // A null collection behaves like one with no eligible entry: no pick, but still one draw.
    randomizer->SetSegments(nullptr);
    SeededRandom::SetSeed(9);
    EXPECT_EQ(randomizer->GetNextSegment(true), nullptr);
    EXPECT_EQ(SeededRandom::Range(0.0f, 1.0f), secondDraw);
}

TEST_F(LevelRandomizerTest, LastSlotDrawsOnlyFinishSegments) {
    Add("A", Types::STANDARD, 1.0f);
    LevelSegmentData* finish = Add("F", Types::FINISH_LINE, 0.2f);
    Add("R", Types::REWARD, 1.0f);
    randomizer->SetSegments(&collection);
    SeededRandom::SetSeed(3);
    // In the last slot standard and reward entries weigh 0, so F's window of 0 to 0.2 is the whole
    // line despite its low rarity.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(randomizer->GetNextSegment(true), finish);
}

TEST_F(LevelRandomizerTest, SameSeedSameSequence) {
    for (const char* name : {"S0", "S1", "S2", "S3", "S4", "S5"}) {
        // Takes the rarity from the digit in the name: S0 gets 0.1, S3 gets 0.4 and S5 gets 0.6,
        // so the windows differ in width.
        Add(name, Types::STANDARD, 0.1f * static_cast<float>(name[1] - '0' + 1));
    }
    randomizer->SetSegments(&collection);
    // Reseeds on each call. The appearance counts keep growing between the two runs, so equal
    // results also show that they do not influence the draw.
    auto picks = [&] {
        SeededRandom::SetSeed(42);
        std::vector<LevelSegmentData*> out;
        for (int i = 0; i < 30; ++i) out.push_back(randomizer->GetNextSegment(false));
        return out;
    };
    const auto first = picks();
    EXPECT_EQ(picks(), first);
    // With all weights above zero each draw must land in some window; a null would mean a gap or a
    // total larger than the windows cover.
    EXPECT_EQ(std::count(first.begin(), first.end(), nullptr), 0);
}

TEST_F(LevelRandomizerTest, ResetAppearancesTouchesOnlyTheCurrentCollection) {
    LevelSegmentData* inside = Add("In", Types::STANDARD, 1.0f);
    // Never added to the collection, so the reset has no way to reach it.
    auto outside = std::make_unique<LevelSegmentData>();
    inside->appearances = 4;
    outside->appearances = 3;
    randomizer->SetSegments(&collection);
    randomizer->ResetAppearances();
    EXPECT_EQ(inside->appearances, 0);
    EXPECT_EQ(outside->appearances, 3);
}

}  // namespace
}  // namespace skystack
