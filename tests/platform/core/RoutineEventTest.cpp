/*
 * Checks when a component's routines advance and end, and which callbacks an Event calls when its
 * list changes during a raise or a subscriber is gone. Runner's routines write to trace as they
 * run, so a test steps the world and compares the trace with the frames passed. The first pass
 * runs inside StartRoutine, which puts a ticking routine's count one ahead of the steps taken. The
 * event tests log calls as numbers or count them, and need no frames at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class Runner : public Component {
    SKY_TYPE(Runner)
  public:
    std::vector<std::string> trace;
    RoutineHandle handle;

    Routine Ticker() {
        // Has no end of its own, so it lives until it is stopped or its component is deactivated
        // or destroyed.
        for (int i = 0;; ++i) {
            trace.push_back("tick" + std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine SelfStopping() {
        trace.push_back("pass1");
        co_await NextFrame();
        // Needs the wait before it: the test stores handle only once StartRoutine has returned,
        // which is after the first pass. The stop takes hold at the next wait, so the following
        // line still runs.
        StopRoutine(handle);
        trace.push_back("still in pass2");
        co_await NextFrame();
        trace.push_back("never");
    }
    Routine Waiter(float seconds) {
        trace.push_back("start");
        co_await Seconds(seconds);
        trace.push_back("after@" + std::to_string(Time::frameCount()));
    }
};
SKY_DEFINE_TYPE(Runner) {}

TEST(RoutineTest, AStoppedGameClockHoldsGameTimeRoutinesFromTheNextFrameOn) {
    test::TestWorld world;
    auto* game = world.Create("Game")->AddComponent<Runner>();
    auto* menu = world.Create("Menu")->AddComponent<Runner>();
    game->FollowGameClock(game->StartRoutine(game->Ticker()));
    menu->StartRoutine(menu->Ticker());

    world.Step();
    Time::SetTimeScale(0.0f);  // as a pause button does, between two frames
    // The menu's routine gets one pass at the start, one from the step before the pause and three
    // here, five in all; the game's stays at two.
    world.Step(3);
    EXPECT_TRUE(Time::gameTimeStopped());
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(game->trace.size(), 2u) << "the first pass and the frame before the pause";
    EXPECT_EQ(menu->trace.size(), 5u) << "routines of real time go on";

    Time::SetTimeScale(1.0f);
    world.Step();
    EXPECT_FALSE(Time::gameTimeStopped());
    EXPECT_EQ(game->trace.size(), 3u);
}

TEST(RoutineTest, FirstPassRunsInsideStartThenOncePerFrame) {
    test::TestWorld world;
    auto* r = world.Create("R")->AddComponent<Runner>();
    r->handle = r->StartRoutine(r->Ticker());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"tick0"}));
    world.Step(2);
    EXPECT_EQ(r->trace.size(), 3u);
    r->StopRoutine(r->handle);
    world.Step(2);
    EXPECT_EQ(r->trace.size(), 3u);
}

TEST(RoutineTest, RoutineStoppedFromItsOwnPassEndsWhenThePassReturns) {
    test::TestWorld world;
    auto* r = world.Create("R")->AddComponent<Runner>();
    r->handle = r->StartRoutine(r->SelfStopping());
    // More steps than the routine has waits, so "never" would show up if the stop were lost.
    world.Step(3);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"pass1", "still in pass2"}));
    EXPECT_EQ(world.engine().routines().LiveCount(), 0u);
}

TEST(RoutineTest, SecondsWaitGameTimeAndRoutinesEndWithTheirComponent) {
    test::TestWorld world(0.1f);
    auto* o = world.Create("R");
    auto* r = o->AddComponent<Runner>();
    r->StartRoutine(r->Waiter(0.25f));
    // Two steps of 0.1 make 0.2, short of 0.25, so only "start" is in the trace.
    world.Step(2);
    EXPECT_EQ(r->trace.size(), 1u);
    world.Step(1);  // time 0.3 >= 0.25
    EXPECT_EQ(r->trace.back(), "after@3");

    r->StartRoutine(r->Ticker());
    o->SetActive(false);  // deactivation stops routines
    EXPECT_EQ(world.engine().routines().LiveCount(), 0u);
    // Active again so that the destruction below has a live routine to end.
    o->SetActive(true);
    r->StartRoutine(r->Ticker());
    world.engine().DestroyImmediate(o);
    EXPECT_EQ(world.engine().routines().LiveCount(), 0u);
    world.Step(2);  // must not resume into a destroyed component
}

TEST(RoutineTest, DelayedCallRunsOnceAfterItsDelay) {
    test::TestWorld world(0.1f);
    auto* r = world.Create("R")->AddComponent<Runner>();
    int calls = 0;
    r->CallDelayed(0.5f, [&calls] { ++calls; });
    world.Step(4);
    EXPECT_EQ(calls, 0);
    // Seven steps make 0.7, well past the delay of 0.5, so a call that repeated each frame would
    // be counted more than once.
    world.Step(3);
    EXPECT_EQ(calls, 1);
}

struct Listener {
    std::vector<int>* log;
    int id;
    // Packs the listener and the value into one number: id 2 raised with 1 logs 201.
    void On(int value) { log->push_back(id * 100 + value); }
    void Other(int value) { log->push_back(-value); }
};

TEST(EventTest, RaiseUsesTheListAsItStoodAndMemberPairsUnsubscribe) {
    Event<int> changed;
    std::vector<int> log;
    Listener a{&log, 1};
    Listener b{&log, 2};
    changed.Subscribe(&a, &Listener::On);
    changed.Subscribe(&b, &Listener::On);
    changed.Subscribe(&a, &Listener::Other);
    // a removes b during the raise: b is still called in this raise, not the next one.
    uint64_t token = changed.Subscribe([&](int) { changed.Unsubscribe(&b, &Listener::On); });
    changed.Raise(1);
    changed.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{101, 201, -1, 102, -2}));

    // A lambda has no object and method to name it by, so the token from Subscribe is what removes
    // it.
    changed.Unsubscribe(token);
    changed.Unsubscribe(&a, &Listener::Other);  // same object, other method: only that one goes
    log.clear();
    changed.Raise(3);
    EXPECT_EQ(log, (std::vector<int>{103}));

    // Subscribed during a raise: not called in that raise.
    changed.Subscribe([&](int v) {
        // Were it called in the same raise, the log would hold 1004 after the 104.
        changed.Subscribe([&log](int w) { log.push_back(w + 1000); });
        (void)v;
    });
    log.clear();
    changed.Raise(4);
    EXPECT_EQ(log, (std::vector<int>{104}));
}

TEST(EventTest, CallbacksOnDestroyedComponentsAreSkipped) {
    test::TestWorld world;
    auto* r = world.Create("R")->AddComponent<Runner>();
    Event<> ping;
    int calls = 0;
    struct Counter : Runner {};
    ping.Subscribe(r, &Runner::StopAllRoutines);
    // Comes after the component's subscription, so its count also shows that the raise carries on
    // past the skipped one.
    ping.Subscribe([&calls] { ++calls; });
    world.engine().DestroyImmediate(r);
    ping.Raise();  // must not touch the destroyed component
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace sky
