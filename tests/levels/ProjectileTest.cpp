/*
 * Checks when a projectile removes itself, with one fresh world per case. A dynamic body goes once
 * it is far enough below or beside the camera's view, or older than its lifetime; being above the
 * view is allowed, and a kinematic body is exempt from both rules.
 */
#include <gtest/gtest.h>

#include "levels/Projectile.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

using BodyType = sky::Rigidbody2D::BodyType;

TEST(ProjectileTest, AShotInFlightLeavesPlayBelowOrBesideTheViewOrWhenOld) {
    struct Case {
        const char* name;
        sky::Vector3 at;
        BodyType body;
        float seconds;
        bool removed;
    };
    // The view: centre (0, 0), 5 high each way, 5 x 540 / 960 = 2.8125 wide each way.
    const Case cases[] = {
        {"in the view", {1.0f, 1.0f, 0.0f}, BodyType::Dynamic, 0.5f, false},
        {"above the view, falling into it", {0.0f, 30.0f, 0.0f}, BodyType::Dynamic, 0.5f, false},
        {"within the margin below", {0.0f, -6.5f, 0.0f}, BodyType::Dynamic, 0.02f, false},
        {"below the view", {0.0f, -7.5f, 0.0f}, BodyType::Dynamic, 0.02f, true},
        {"beyond the right side", {5.0f, 0.0f, 0.0f}, BodyType::Dynamic, 0.02f, true},
        {"beyond the left side", {-5.0f, 0.0f, 0.0f}, BodyType::Dynamic, 0.02f, true},
        {"past its lifetime", {0.0f, 30.0f, 0.0f}, BodyType::Dynamic, 1.5f, true},
        {"held at a muzzle below the view", {0.0f, -9.0f, 0.0f}, BodyType::Kinematic, 1.5f, false},
    };
    // The 0.02 second cases end long before the 1 second lifetime, so only position can remove
    // them. The cases at -6.5 and -7.5 bracket the lower limit: the view ends at -5, so the margin
    // lies between 1.5 and 2.5.
    for (const Case& c : cases) {
        sky::test::TestWorld world;
        world.CreateMainCamera();
        sky::SceneObject* shot = world.Create("Shot");
        shot->transform().SetPosition(c.at);
        auto* body = shot->AddComponent<sky::Rigidbody2D>();
        body->SetBodyType(c.body);
        // Without gravity the shot stays where the case put it, so the position under test does
        // not drift.
        body->SetGravityScale(0.0f);
        shot->AddComponent<Projectile>()->lifetime = 1.0f;
        // A tracking reference that turns null when the object is destroyed; the raw shot pointer
        // would dangle after the step.
        sky::Ref<sky::SceneObject> alive = shot;
        world.StepSeconds(c.seconds);
        EXPECT_EQ(!alive, c.removed) << c.name;
    }
}

}  // namespace
}  // namespace skystack
