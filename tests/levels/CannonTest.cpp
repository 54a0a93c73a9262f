/*
 * Steps a world in quarter-second frames and checks in which of them a cannon fires, through
 * pauses, restarts, long frames and disabled spells, and what becomes of its projectiles. A cannon
 * keeps one prepared projectile waiting as a kinematic body and makes it dynamic when it fires.
 * ShotFrames relies on that: it remembers the prepared projectile before a step and reads its body
 * type afterwards. MakeCannon clones into whichever engine is current, which matters to the test
 * that opens a second world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "flow/GameState.h"
#include "flow/RestartController.h"
#include "levels/Cannon.h"
#include "platform/content/ResourceLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

using BodyType = sky::Rigidbody2D::BodyType;

// A quarter second per frame keeps every countdown exact in binary floating point.
constexpr float kFrame = 0.25f;

class CannonTest : public ::testing::Test {
  protected:
    /// A cannon at (3, 4) cloned from a template authored with `interval` and `offset`, in the
    /// current engine.
    Cannon* MakeCannon(float interval, float offset, const char* bulletPath = "Bullets/Ball") {
        auto tpl = std::make_unique<sky::SceneObject>("CannonTemplate");
        tpl->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
        auto* authored = tpl->AddComponent<Cannon>();
        authored->bullet = sky::ResourceLoader::Load(bulletPath);
        authored->fireInterval = interval;
        authored->timeOffset = offset;
        authored->launchForce = {0.0f, 500.0f, 0.0f};
        // The fixture owns the template from here on. Later cannons may make the vector grow, but
        // that moves only the pointers, not the templates.
        templates.push_back(std::move(tpl));
        return sky::Engine::Current().Instantiate(*templates.back())->GetComponent<Cannon>();
    }

    /// Steps `frames` frames and returns the 1-based frames in which `cannon` fired.
    static std::vector<int> ShotFrames(sky::test::TestWorld& w, Cannon& cannon, int frames) {
        std::vector<int> shots;
        for (int frame = 1; frame <= frames; ++frame) {
            // Taken before the step, because a cannon that fires has already readied its next
            // projectile by the end of it.
            sky::Ref<sky::SceneObject> before = cannon.preparedBullet();
            w.Step();
            // With nothing prepared before the step, or with the projectile gone after it, the
            // frame counts as one without a shot.
            if (before &&
                before->GetComponent<sky::Rigidbody2D>()->bodyType() == BodyType::Dynamic) {
                shots.push_back(frame);
            }
        }
        return shots;
    }

    // The order of these members matters: content and restart are initialised from world, and
    // members are destroyed in reverse, so the templates go first and the world last.
    sky::test::TestWorld world{kFrame};
    sky::ContentModule& content =
        sky::test::AddTestContent(world, std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "levels");
    RestartController* restart = world.Create("Restart")->AddComponent<RestartController>();
    std::vector<std::unique_ptr<sky::SceneObject>> templates;
};

TEST_F(CannonTest, FirstShotComesEarlyByTheOffsetThenEveryInterval) {
    Cannon* cannon = MakeCannon(2.0f, 0.5f);
    cannon->UpdateSettings(LevelCreatorSettings{});
    // 1.5 s, then every 2 s: frames 6, 14, 22 at a quarter second each.
    EXPECT_EQ(ShotFrames(world, *cannon, 24), (std::vector<int>{6, 14, 22}));
}

TEST_F(CannonTest, WithoutSettingsItKeepsItsAuthoredRhythm) {
    Cannon* cannon = MakeCannon(1.0f, 0.0f);
    // At a quarter second per frame, 1 s is four frames, so the ninth frame brings no third shot.
    EXPECT_EQ(ShotFrames(world, *cannon, 9), (std::vector<int>{4, 8}));
}

TEST_F(CannonTest, RetryFiresOnTheNextFrame) {
    Cannon* cannon = MakeCannon(2.0f, 0.0f);
    // This leaves the countdown at 2 - 3 * 0.25 = 1.25, so a shot in the very next frame can only
    // come from the restart.
    world.Step(3);
    restart->Restart();
    // Countdown 0: the next frame fires (-0.25, the surplus carries: 1.75), then 2 s later.
    EXPECT_EQ(ShotFrames(world, *cannon, 9), (std::vector<int>{1, 8}));
}

TEST_F(CannonTest, ALongFrameFiresOnceAndTheBacklogFollowsFrameByFrame) {
    Cannon* cannon = MakeCannon(1.0f, 0.0f);
    world.Step();  // countdown 0.75
    sky::Ref<sky::SceneObject> before = cannon->preparedBullet();
    world.engine().Frame(3.0f);  // -2.25: one shot, countdown -1.25
    EXPECT_EQ(before->GetComponent<sky::Rigidbody2D>()->bodyType(), BodyType::Dynamic);
    EXPECT_EQ(sky::FindAll<sky::Rigidbody2D>().size(), 2u) << "one fired, one prepared";
    // -1.5 fires (-0.5), -0.75 fires (0.25), 0 fires (1), then a full interval.
    EXPECT_EQ(ShotFrames(world, *cannon, 7), (std::vector<int>{1, 2, 3, 7}));
}

TEST_F(CannonTest, PreparedProjectileWaitsStillAtTheMuzzleAndFliesWhenFired) {
    Cannon* cannon = MakeCannon(1.0f, 0.0f);
    // The sideways part gives the shot a speed that gravity does not change, which is checked at
    // the end.
    cannon->launchForce = {300.0f, 500.0f, 0.0f};
    world.Step();
    sky::Ref<sky::SceneObject> prepared = cannon->preparedBullet();
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->parent(), nullptr) << "a root of the scene, not part of the segment";
    EXPECT_EQ(prepared->transform().position(), (sky::Vector3{3.0f, 4.0f, 0.0f}));
    auto* body = prepared->GetComponent<sky::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
    EXPECT_TRUE(body->IsSleeping()) << "nothing to simulate while it waits";
    // Three steps in all leave the countdown at 0.25, so the projectile still waits. The next two
    // steps take it past the shot in frame 4.
    world.Step(2);
    EXPECT_EQ(prepared->transform().position(), (sky::Vector3{3.0f, 4.0f, 0.0f}));
    world.Step(2);
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NE(cannon->preparedBullet(), prepared.Get());
    world.Step();
    EXPECT_GT(body->velocity().y, 0.0f) << "the launch force pushed it up";
    // Pushed for one physics step, not struck: gravity leaves the sideways speed as it was.
    EXPECT_NEAR(body->velocity().x, 300.0f * sky::Time::fixedDeltaTime() / body->mass(), 1e-3f);
}

TEST_F(CannonTest, AHeldShotDoesNotAgeAndAFiredOneLivesItsWholeLifetime) {
    Cannon* cannon = MakeCannon(2.0f, 0.0f, "Bullets/Shot");  // its shots live 1 s in flight
    world.Step();
    sky::Ref<sky::SceneObject> shot = cannon->preparedBullet();
    ASSERT_TRUE(shot);
    // The last of these is the eighth step, and 8 * 0.25 = 2 s, so the shot leaves in it. Its
    // lifetime of 1 s runs from there: it is alive 0.5 s later and gone after 1.25 s.
    world.Step(7);  // held for 2 s, then fired
    ASSERT_NE(cannon->preparedBullet(), shot.Get());
    EXPECT_TRUE(shot) << "held twice its lifetime";
    world.Step(2);
    EXPECT_TRUE(shot) << "about half a second in flight";
    world.Step(3);
    EXPECT_FALSE(shot) << "over a second in flight";
}

TEST_F(CannonTest, DestroyedWithItsSegmentItTakesThePreparedProjectileAlong) {
    Cannon* cannon = MakeCannon(0.5f, 0.0f);
    world.Step(3);  // one fired projectile, one prepared
    sky::Ref<sky::SceneObject> prepared = cannon->preparedBullet();
    ASSERT_TRUE(prepared);
    const size_t bodies = sky::FindAll<sky::Rigidbody2D>().size();
    // The prepared projectile is a root of the scene, so destroying the cannon's object does not
    // reach it through the hierarchy; the cannon has to take it along.
    world.engine().DestroyImmediate(&cannon->sceneObject());
    world.Step();
    EXPECT_FALSE(prepared);
    EXPECT_EQ(sky::FindAll<sky::Rigidbody2D>().size(), bodies - 1) << "fired ones stay";
}

TEST_F(CannonTest, DestroyedItLeavesNoSubscriptionOnTheLongerLivedGameState) {
    auto* state = world.Create("State")->AddComponent<GameState>();
    const size_t subscribers = state->Changed.SubscriberCount();
    Cannon* cannon = MakeCannon(1.0f, 0.0f);
    world.Step();
    // Without this the last check would also pass for a cannon that had not subscribed at all.
    ASSERT_GT(state->Changed.SubscriberCount(), subscribers);
    world.engine().DestroyImmediate(&cannon->sceneObject());
    EXPECT_EQ(state->Changed.SubscriberCount(), subscribers);
}

TEST_F(CannonTest, APreparedProjectileDestroyedElsewhereIsReplaced) {
    Cannon* cannon = MakeCannon(1.0f, 0.0f);
    world.Step();
    world.engine().DestroyImmediate(cannon->preparedBullet());
    // The last of these is frame 4, when the countdown of 1 s runs out. With its projectile gone
    // the cannon shoots nothing, so one replacement body is left; a shot would have made it two.
    world.Step(3);
    EXPECT_NE(cannon->preparedBullet(), nullptr);
    EXPECT_EQ(sky::FindAll<sky::Rigidbody2D>().size(), 1u) << "nothing was fired";
}

/// Calls `act(frame)` in its frame hook, its first frame being frame 1.
class FrameScript : public sky::Component {
    SKY_TYPE(FrameScript)
  public:
    // Must be set before the first frame, since calling an empty std::function throws.
    std::function<void(int)> act;

  protected:
    void OnFrame() override { act(++_frame); }

  private:
    int _frame = 0;
};
SKY_DEFINE_TYPE(FrameScript) {}

TEST_F(CannonTest, WhatChangesInTheFrameHooksCountsFromTheCannonsOwnPlaceAmongThem) {
    // A shot every four frames. A script, ahead of the cannon's hook or behind it, pauses the
    // level in one frame and resumes it in another, or restarts in frame 2.
    struct Case {
        const char* what;
        bool ahead;
        // Frame numbers as ShotFrames counts them, from 1, so 0 means that the action does not
        // happen.
        int pause, resume, restart;
        std::vector<int> shots;
    };
    const Case cases[] = {
        {"pause ahead in a due frame", true, 4, 6, 0, {6, 10}},    // frames 4, 5 do not count
        {"pause behind in a due frame", false, 4, 6, 0, {4, 10}},  // frames 5, 6 do not count
        {"pause ahead between shots", true, 3, 6, 0, {7, 11}},
        {"restart ahead", true, 0, 0, 2, {2, 5, 9}},
        {"restart behind", false, 0, 0, 2, {3, 6, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world beside the fixture's. It has to exist before MakeCannon
        // runs, so that the cannon is cloned into it.
        sky::test::TestWorld w{kFrame};
        sky::test::AddTestContent(w, std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "levels");
        auto* controller = w.Create("Restart")->AddComponent<RestartController>();
        auto* state = w.Create("State")->AddComponent<GameState>();
        state->SetState(GameState::State::Playing);
        const auto addScript = [&] {
            w.Create("Script")->AddComponent<FrameScript>()->act = [&, c](int frame) {
                if (frame == c.restart) controller->Restart();
                if (frame == c.pause) state->SetState(GameState::State::NotPlaying);
                if (frame == c.resume) state->SetState(GameState::State::Playing);
            };
        };
        // Frame hooks run in the order their components were added, so creating the script before
        // or after the cannon decides which of them acts first. A pause set in frame 4 ahead of
        // the cannon holds back the shot due then, and frame 6, resumed ahead, fires it. Set
        // behind, the shot in frame 4 has already gone, and counting starts again in frame 7,
        // giving 10.
        if (c.ahead) addScript();
        Cannon* cannon = MakeCannon(1.0f, 0.0f);
        if (!c.ahead) addScript();
        EXPECT_EQ(ShotFrames(w, *cannon, 11), c.shots);
    }
}

TEST_F(CannonTest, CannonsFireOnTheFramesTheirOwnCountdownsGiveAndInTheirHookOrder) {
    // Uneven frames and paused ones, so that a countdown taken otherwise would differ.
    constexpr float kDeltas[] = {1.0f / 60.0f, 0.0f, 0.0371f, 1.0f / 144.0f, 0.09f};
    struct Timing {
        float interval;
        float offset;
    };
    // The first and last entries are equal, so cannons 0 and 3 fall due in the same frames and
    // their order within a frame is put to the test.
    const Timing timings[] = {{0.5f, 0.1f}, {0.7f, 0.0f}, {0.3f, 0.2f}, {0.5f, 0.1f}};
    std::vector<Cannon*> cannons;
    std::vector<float> countdowns;
    for (const Timing& t : timings) {
        cannons.push_back(MakeCannon(t.interval, t.offset));
        countdowns.push_back(t.interval - t.offset);
    }
    world.engine().Frame(0.0f);  // each readies its first shot
    int shots = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        const float delta = kDeltas[frame % std::size(kDeltas)];
        std::vector<sky::SceneObject*> waiting;
        // Remembered before the frame, to tell a newly readied projectile from one that was
        // already waiting.
        for (Cannon* cannon : cannons) waiting.push_back(cannon->preparedBullet());
        world.engine().Frame(delta);
        // Each cannon readies its next shot as it fires: the new shots, in the order they were
        // made, name the cannons in the order they fired.
        std::vector<size_t> expected;
        for (size_t i = 0; i < cannons.size(); ++i) {
            countdowns[i] -= delta;
            if (countdowns[i] > 0.0f) continue;
            // What was overdue carries into the next interval: a countdown of -0.01 becomes 0.49
            // with an interval of 0.5. Adding once is enough, since the longest frame, 0.09 s, is
            // shorter than the shortest interval, 0.3 s.
            countdowns[i] += timings[i].interval;
            expected.push_back(i);
        }
        std::vector<size_t> fired;
        for (sky::Rigidbody2D* body : sky::FindAll<sky::Rigidbody2D>()) {
            for (size_t i = 0; i < cannons.size(); ++i) {
                // A body stands for a shot of cannon i if it is that cannon's prepared projectile
                // now and was not before the frame.
                if (&body->sceneObject() == cannons[i]->preparedBullet() &&
                    cannons[i]->preparedBullet() != waiting[i])
                    fired.push_back(i);
            }
        }
        ASSERT_EQ(fired, expected) << "frame " << frame;
        shots += static_cast<int>(fired.size());
    }
    // The 600 frames add up to about 18 s. This guards against a run in which both lists stay
    // empty and so agree in every frame.
    EXPECT_GT(shots, 100);
}

TEST_F(CannonTest, DisabledBetweenShotsItHoldsItsCountdown) {
    Cannon* cannon = MakeCannon(1.0f, 0.0f);
    world.Step(2);  // countdown 0.5
    cannon->SetEnabled(false);
    // Five frames would take off 1.25 s and leave a shot overdue for frame 1. As the countdown
    // holds at 0.5, the shot comes two frames after enabling, and the next four later.
    world.Step(5);
    cannon->SetEnabled(true);
    EXPECT_EQ(ShotFrames(world, *cannon, 6), (std::vector<int>{2, 6}));
}

TEST_F(CannonTest, BulletWithoutABodyWarnsOnceAndPlacesNothing) {
    MakeCannon(0.25f, 0.0f, "Bullets/NoBody");
    // With an interval of one frame a shot is due in each of the eight, so a warning given per
    // attempt would be counted more than once.
    world.Step(8);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "has no Rigidbody2D"), 1);
    EXPECT_EQ(world.engine().FindObject("NoBody"), nullptr);
}

}  // namespace
}  // namespace skystack
