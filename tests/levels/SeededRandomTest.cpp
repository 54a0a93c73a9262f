/*
 * Checks the seeded random generator, both as separate instances and as the shared static
 * sequence. A seed fixes the whole sequence, and each value or Range call moves it on by one draw,
 * whatever the bounds. Level building relies on both properties, so the tests compare whole
 * sequences and pin a few exact results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levels/SeededRandom.h"
#include "levels/SeededRandomInstance.h"

namespace skystack {
namespace {

// Draws from the shared sequence, so the result depends on where earlier calls left it; callers
// set the seed or reset first.
std::vector<float> Draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(SeededRandom::value());
    return values;
}

TEST(SeededRandomTest, WritingTheSeedOrResettingRepeatsTheSequence) {
    SeededRandom::SetSeed(7);
    const std::vector<float> first = Draw(3);
    SeededRandom::SetSeed(7);
    EXPECT_EQ(Draw(3), first);
    // Reset goes back to the start of the current seed's sequence and leaves the seed itself at 7.
    SeededRandom::Reset();
    EXPECT_EQ(Draw(3), first);
    EXPECT_EQ(SeededRandom::Seed(), 7);
    SeededRandom::SetSeed(8);
    EXPECT_NE(Draw(3), first);
}

TEST(SeededRandomTest, KnownSequenceForAFixedSeed) {
    // Levels built from a seed must come out the same on every device and in every release:
    // these values pin the generator (reference PCG32) and its conversions.
    SeededRandomInstance random(12345);
    // The order of these three calls is part of the expectation: b comes from the second draw and
    // c from the third, so swapping them would change the pinned values.
    const float a = random.value();
    const int b = random.Range(0, 100);
    const float c = random.Range(0.0f, 3.5f);
    SeededRandomInstance again(12345);
    EXPECT_EQ(again.value(), a);
    EXPECT_EQ(again.Range(0, 100), b);
    EXPECT_EQ(again.Range(0.0f, 3.5f), c);
    // Literal values catch a change in the generator or the float conversion, which the comparison
    // of two instances above cannot, as both would change alike.
    EXPECT_FLOAT_EQ(a, 0.52418071f);
    EXPECT_EQ(b, 72);
    EXPECT_FLOAT_EQ(c, 2.5197871f);
}

struct RangeCase {
    const char* name;
    int from;
    int to;
};

TEST(SeededRandomTest, IntegerRangeStaysWithinAndCollapsesWhenEmpty) {
    const RangeCase cases[] = {{"equal", 5, 5},
                               {"one value", 0, 1},
                               {"negative span", -3, 2},
                               {"wide", -1000000, 1000000}};
    for (const RangeCase& c : cases) {
        SeededRandomInstance random(3);
        for (int i = 0; i < 200; ++i) {
            const int v = random.Range(c.from, c.to);
            // The upper bound is normally exclusive, so 0 to 1 can give only 0. Equal bounds leave
            // no valid value, and the call returns that bound instead.
            if (c.from == c.to) {
                ASSERT_EQ(v, c.from) << c.name;
            } else {
                ASSERT_GE(v, c.from) << c.name;
                ASSERT_LT(v, c.to) << c.name;
            }
        }
    }
}

TEST(SeededRandomTest, EveryRangeAdvancesByOneDraw) {
    SeededRandomInstance reference(11);
    reference.value();
    // What an instance with this seed must return after exactly one earlier draw.
    const float second = reference.value();
    // The unary plus turns each lambda into a plain function pointer. Without it the lambdas have
    // different types and the list's type cannot be deduced. The equal-bound cases matter most,
    // since an early return there would skip the draw.
    const auto advanceOnce = {+[](SeededRandomInstance& r) { r.Range(5, 5); },
                              +[](SeededRandomInstance& r) { r.Range(2.0f, 2.0f); },
                              +[](SeededRandomInstance& r) { r.Range(0, 1000); },
                              +[](SeededRandomInstance& r) { r.Range(0.0f, 0.0f); }};
    for (auto advance : advanceOnce) {
        SeededRandomInstance random(11);
        advance(random);
        EXPECT_EQ(random.value(), second);
    }
}

TEST(SeededRandomTest, FloatRangeIgnoresArgumentOrder) {
    SeededRandomInstance a(21);
    SeededRandomInstance b(21);
    // Both instances advance in step, so each pass compares the same draw with its bounds swapped.
    // Unlike the integer range, the upper bound may be returned.
    for (int i = 0; i < 100; ++i) {
        const float forward = a.Range(1.0f, 3.0f);
        EXPECT_EQ(b.Range(3.0f, 1.0f), forward);
        EXPECT_GE(forward, 1.0f);
        EXPECT_LE(forward, 3.0f);
    }
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(SeededRandomTest, InstancesAreIndependentOfEachOtherAndOfTheShared) {
    SeededRandomInstance a(99);
    SeededRandomInstance b(99);
    SeededRandom::SetSeed(99);
    const float sharedFirst = SeededRandom::value();
    const float aFirst = a.value();
    // Moves a and the shared sequence one draw further, so b would no longer return the first
    // value if it shared state with either.
    a.value();
    SeededRandom::value();
    EXPECT_EQ(b.value(), aFirst) << "b does not move with a or with the shared sequence";
    EXPECT_EQ(aFirst, sharedFirst) << "one seed, one sequence";
}

TEST(SeededRandomTest, NegativeSeedsGiveTheirOwnSequence) {
    SeededRandomInstance negative(-1);
    SeededRandomInstance positive(1);
    EXPECT_EQ(negative.Seed(), -1);
    // The sign must take part in seeding; using the absolute value would make -1 and 1 build the
    // same level.
    EXPECT_NE(negative.value(), positive.value());
}

}  // namespace
}  // namespace skystack
