/*
 * Checks that the restart components put an object back to the world pose it had in its first
 * frame, and that they do no harm in a world with no restart controller.
 */
#include <gtest/gtest.h>

#include "flow/RestartController.h"
#include "flow/RestartPosition.h"
#include "flow/RestartRotation.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

TEST(RestartTransformTest, RestoresWorldPoseEvenWhenTheParentMoved) {
    sky::test::TestWorld world;
    auto* controller = world.Create("Restart")->AddComponent<RestartController>();
    auto* parent = world.Create("Parent");
    parent->transform().SetPosition({1.0f, 2.0f, 0.0f});
    auto* child = world.Create("Child", parent);
    child->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    child->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    child->AddComponent<RestartPosition>();
    child->AddComponent<RestartRotation>();
    // The first frame records the start pose: world position (1.5, 2) and a turn of 30 degrees.
    world.Step();

    parent->transform().SetPosition({-4.0f, 7.0f, 0.0f});
    parent->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    child->transform().SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
    controller->Restart();

    // Restoring the local offset of 0.5 instead would put the child at (-4, 7.5), under the moved
    // and turned parent.
    const sky::Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(child->transform().eulerAngles().z, 30.0f, 1e-3f);
}

TEST(RestartTransformTest, WithoutAControllerNothingRegistersAndNothingBreaks) {
    sky::test::TestWorld world;
    auto* object = world.Create("Loose");
    object->AddComponent<RestartPosition>();
    world.Step();
    world.engine().DestroyImmediate(object);
    // Getting here is the whole check: neither the first frame nor the destruction may need a
    // controller.
    SUCCEED();
}

}  // namespace
}  // namespace skystack
