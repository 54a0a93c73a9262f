#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flow/RestartController.h"
#include "levels/Cannon.h"
#include "platform/content/ResourceLoader.h"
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
    /// A cannon at (3, 4) cloned from a template authored with `interval` and `offset`.
    Cannon* MakeCannon(float interval, float offset, const char* bulletPath = "Bullets/Ball") {
        auto tpl = std::make_unique<sky::SceneObject>("CannonTemplate");
        tpl->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
        auto* authored = tpl->AddComponent<Cannon>();
        authored->bullet = sky::ResourceLoader::Load(bulletPath);
        authored->fireInterval = interval;
        authored->timeOffset = offset;
        authored->launchForce = {0.0f, 500.0f, 0.0f};
        templates.push_back(std::move(tpl));
        return world.engine().Instantiate(*templates.back())->GetComponent<Cannon>();
    }

    /// Steps `frames` frames and returns the 1-based frames in which `cannon` fired.
    static std::vector<int> ShotFrames(sky::test::TestWorld& w, Cannon& cannon, int frames) {
        std::vector<int> shots;
        for (int frame = 1; frame <= frames; ++frame) {
            sky::Ref<sky::SceneObject> before = cannon.preparedBullet();
            w.Step();
            if (before &&
                before->GetComponent<sky::Rigidbody2D>()->bodyType() == BodyType::Dynamic) {
                shots.push_back(frame);
            }
        }
        return shots;
    }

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
    EXPECT_EQ(ShotFrames(world, *cannon, 9), (std::vector<int>{4, 8}));
}

TEST_F(CannonTest, RetryFiresOnTheNextFrame) {
    Cannon* cannon = MakeCannon(2.0f, 0.0f);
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
    cannon->launchForce = {300.0f, 500.0f, 0.0f};
    world.Step();
    sky::Ref<sky::SceneObject> prepared = cannon->preparedBullet();
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->parent(), nullptr) << "a root of the scene, not part of the segment";
    EXPECT_EQ(prepared->transform().position(), (sky::Vector3{3.0f, 4.0f, 0.0f}));
    auto* body = prepared->GetComponent<sky::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
    world.Step(2);
    EXPECT_EQ(prepared->transform().position(), (sky::Vector3{3.0f, 4.0f, 0.0f}));
    world.Step(2);
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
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
    world.engine().DestroyImmediate(&cannon->sceneObject());
    world.Step();
    EXPECT_FALSE(prepared);
    EXPECT_EQ(sky::FindAll<sky::Rigidbody2D>().size(), bodies - 1) << "fired ones stay";
}

TEST_F(CannonTest, APreparedProjectileDestroyedElsewhereIsReplaced) {
    Cannon* cannon = MakeCannon(1.0f, 0.0f);
    world.Step();
    world.engine().DestroyImmediate(cannon->preparedBullet());
    world.Step(3);
    EXPECT_NE(cannon->preparedBullet(), nullptr);
    EXPECT_EQ(sky::FindAll<sky::Rigidbody2D>().size(), 1u) << "nothing was fired";
}

TEST_F(CannonTest, BulletWithoutABodyWarnsOnceAndPlacesNothing) {
    MakeCannon(0.25f, 0.0f, "Bullets/NoBody");
    world.Step(8);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "has no Rigidbody2D"), 1);
    EXPECT_EQ(world.engine().FindObject("NoBody"), nullptr);
}

}  // namespace
}  // namespace skystack
