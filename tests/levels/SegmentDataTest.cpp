/*
 * Checks the segment entries and the collection that holds them. An entry turns its type, rarity
 * and slot into a draw weight and its name into an id, while the collection finds entries by path
 * and filters them by asset name. The collection refers to entries it does not own, so a filtered
 * result points at the same objects and a destroyed entry has to be passed over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelSegmentData.h"
#include "levels/SegmentCollection.h"

namespace skystack {
namespace {

using Types = LevelSegmentData::Types;

std::unique_ptr<LevelSegmentData> MakeEntry(std::string name, std::string path,
                                            Types type = Types::STANDARD, float rarity = 1.0f) {
    auto entry = std::make_unique<LevelSegmentData>();
    entry->assetName = std::move(name);
    entry->levelPath = std::move(path);
    entry->SetAuthored(type, rarity);
    return entry;
}

// Finish lines weigh their rarity in the last slot and 0 elsewhere. Other types weigh 1 + rarity
// outside the last slot and 0 in it, so 0.5 gives 1.5. Rarity is first held between 0.000001 and
// 1, which turns -3 into a weight of 1.000001.
TEST(SegmentDataTest, ChanceDependsOnTypeAndSlot) {
    struct Case {
        Types type;
        float rarity;
        bool isLast;
        float expected;
    };
    const Case cases[] = {
        {Types::FINISH_LINE, 0.5f, true, 0.5f},
        {Types::FINISH_LINE, 0.5f, false, 0.0f},
        {Types::STANDARD, 0.5f, false, 1.5f},
        {Types::STANDARD, 0.5f, true, 0.0f},
        {Types::REWARD, 0.5f, false, 1.5f},
        {Types::REWARD, 0.5f, true, 0.0f},
        {Types::STANDARD, 1.0f, false, 2.0f},
        // Out-of-range content is held to the authored range rather than hiding other entries.
        {Types::STANDARD, -3.0f, false, 1.000001f},
        {Types::FINISH_LINE, 0.0f, true, 0.000001f},
        {Types::FINISH_LINE, 7.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        auto entry = MakeEntry("e", "p", c.type, c.rarity);
        EXPECT_FLOAT_EQ(entry->GetChance(c.isLast), c.expected)
            << static_cast<int>(c.type) << " rarity " << c.rarity << " last " << c.isLast;
    }
}

// Lower-casing comes first so that one spelling of each marker matches: "Saw(clone)(Clone)" loses
// both suffixes. Removal does not rescan its result: taking "segment_" out of "segsegment_ment_"
// joins "seg" and "ment_" into a new "segment_", which stays.
TEST(SegmentDataTest, SegmentIdLowersThenStripsCloneAndPrefix) {
    const std::pair<const char*, const char*> cases[] = {
        {"Segment_Saw01(Clone)", "saw01"},
        {"SEGMENT_Cannon", "cannon"},
        {"Saw(clone)(Clone)", "saw"},
        {"segment_segment_x", "x"},
        {"segsegment_ment_", "segment_"},  // one pass, like a plain replace
        {"", ""},
    };
    for (const auto& [name, id] : cases) {
        EXPECT_EQ(MakeEntry(name, "")->GetSegmentId(), id) << name;
    }
}

class CollectionTest : public ::testing::Test {
  protected:
    // The order of these calls is what the lookup and filter tests rely on: A, B, B2, Finish.
    void SetUp() override {
        collection.AddSegment(*a);
        collection.AddSegment(*b);
        collection.AddSegment(*bAgain);
        collection.AddSegment(*finish);
    }
    std::unique_ptr<LevelSegmentData> a = MakeEntry("A", "Resources/Segments/A.tpl.json");
    std::unique_ptr<LevelSegmentData> b = MakeEntry("B", "Resources/Segments/B.tpl.json");
    // Shares B's path under another name, so path lookups have two candidates while name filters
    // can tell them apart.
    std::unique_ptr<LevelSegmentData> bAgain = MakeEntry("B2", "Resources/Segments/B.tpl.json");
    std::unique_ptr<LevelSegmentData> finish =
        MakeEntry("Finish", "Resources/Segments/F.tpl.json", Types::FINISH_LINE);
    // Refers to the entries above without keeping them alive; one test resets an entry to rely on
    // that.
    SegmentCollection collection;
};

TEST_F(CollectionTest, PathLookupIsExactAndTakesTheFirstMatch) {
    EXPECT_EQ(collection.GetSegmentFromLevelPath("Resources/Segments/B.tpl.json"), b.get());
    // Paths are compared without trimming or case folding, so a leading space or a lower-case
    // spelling finds nothing.
    EXPECT_EQ(collection.GetSegmentFromLevelPath(" Resources/Segments/B.tpl.json"), nullptr);
    EXPECT_EQ(collection.GetSegmentFromLevelPath("resources/segments/b.tpl.json"), nullptr);
    EXPECT_EQ(collection.GetSegmentFromLevelPath(""), nullptr);
    EXPECT_TRUE(collection.HasSegment("Resources/Segments/F.tpl.json"));
    EXPECT_FALSE(collection.HasSegment("Resources/Segments/F"));
}

// The filter acts as a set of names: listing Finish before A, or A twice, changes neither the
// order nor the number of results. Names are case-sensitive, so "a" does not match A, and an empty
// filter gives an empty collection rather than the full one.
TEST_F(CollectionTest, FilterKeepsCollectionOrderAndSharesEntries) {
    struct Case {
        std::vector<std::string> filter;
        std::vector<LevelSegmentData*> expected;
    };
    const Case cases[] = {
        {{"Finish", "A", "A"}, {a.get(), finish.get()}},
        {{"B", "B2"}, {b.get(), bAgain.get()}},
        {{"a", "Nope"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        auto filtered = collection.GetFilteredCollection(c.filter);
        std::vector<LevelSegmentData*> got;
        // Compares addresses, so copies of the entries would fail even with equal contents.
        for (const auto& entry : filtered->GetSegments()) got.push_back(entry.Get());
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(collection.GetSegments().size(), 4u) << "the source is untouched";
}

// A was added in SetUp as well, so the source holds it twice. Repeats in the source are kept,
// whereas repeats in the filter are not.
TEST_F(CollectionTest, DuplicatesInTheSourceSurviveTheFilter) {
    collection.AddSegment(*a);
    auto filtered = collection.GetFilteredCollection({"A"});
    ASSERT_EQ(filtered->GetSegments().size(), 2u);
    EXPECT_EQ(filtered->GetSegments()[1].Get(), a.get());
}

TEST_F(CollectionTest, ADestroyedEntryIsSkipped) {
    // Destroys the entry while the collection still refers to it. The lookup must not stop at the
    // dead reference but go on to the next entry with that path.
    b.reset();
    EXPECT_EQ(collection.GetSegmentFromLevelPath("Resources/Segments/B.tpl.json"), bAgain.get());
}

}  // namespace
}  // namespace skystack
