#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tower/DropTrigger.h"

namespace skystack {
namespace {

/// One pass of input: how long the frame was and whether the input was held.
struct Pass {
    float dt;
    bool held;
};

std::vector<Pass> Repeat(int frames, float dt, bool held) {
    return std::vector<Pass>(frames, Pass{dt, held});
}

std::vector<Pass> Join(std::initializer_list<std::vector<Pass>> parts) {
    std::vector<Pass> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// The pass indices at which a block dropped.
std::vector<int> DropsOf(DropTrigger& trigger, const std::vector<Pass>& passes) {
    std::vector<int> drops;
    for (size_t i = 0; i < passes.size(); ++i) {
        trigger.AdvanceClock(passes[i].dt);
        if (trigger.AdvanceInput(passes[i].dt, passes[i].held)) {
            drops.push_back(static_cast<int>(i));
            trigger.PauseClock();
        }
    }
    return drops;
}

constexpr float kFrame = 1.0f / 60.0f;

TEST(DropTriggerTest, DropTiming) {
    struct Case {
        std::string name;
        std::vector<Pass> passes;
        std::vector<int> drops;
    };
    const std::vector<Case> cases = {
        {"a tap shorter than the interval drops once",
         Join({Repeat(5, kFrame, true), Repeat(30, kFrame, false)}),
         {0}},
        // 0.35 s of holding at 60 fps: at the press, then at 0.11, 0.22 and 0.33 s of held time.
        {"holding 0.35 s drops four",
         Join({Repeat(22, kFrame, true), Repeat(10, kFrame, false)}),
         {0, 7, 14, 20}},
        // 0.4 s in one frame while held: one drop in that frame, then one per frame while the
        // remainder lasts, even with the input released.
        {"a long frame spreads its drops over the following frames",
         Join({Repeat(1, kFrame, true), Repeat(1, 0.4f, true), Repeat(5, kFrame, false)}),
         {0, 1, 2, 3}},
        {"releasing and pressing again drops at once",
         Join({Repeat(6, kFrame, true), Repeat(1, kFrame, false), Repeat(1, kFrame, true)}),
         {0, 7}},
        {"no input, no drop", Repeat(20, kFrame, false), {}},
    };
    for (const Case& c : cases) {
        DropTrigger trigger;
        EXPECT_EQ(DropsOf(trigger, c.passes), c.drops) << c.name;
    }
}

TEST(DropTriggerTest, APressStillHeldWhenPlayResumesFollowsTheHoldRule) {
    DropTrigger trigger;
    // First play period: the press drops, 0.08 s of held time is left over.
    EXPECT_EQ(DropsOf(trigger, Repeat(7, 0.05f, true)), (std::vector<int>{0, 3, 5}));
    // Next period, still held: no new press; the next drop comes when the remainder reaches 0.11.
    EXPECT_EQ(DropsOf(trigger, Repeat(3, 0.02f, true)), (std::vector<int>{1}));
}

TEST(DropTriggerTest, ADropHoldsTheClockForFiftyMilliseconds) {
    DropTrigger trigger;
    trigger.PauseClock();
    trigger.AdvanceClock(0.03f);
    EXPECT_FLOAT_EQ(trigger.accTime(), 0.0f);
    trigger.AdvanceClock(0.03f);  // the pause runs out 0.02 s into this frame
    EXPECT_NEAR(trigger.accTime(), 0.01f, 1e-6f);
    trigger.AdvanceClock(0.03f);
    EXPECT_NEAR(trigger.accTime(), 0.04f, 1e-6f);
}

}  // namespace
}  // namespace skystack
