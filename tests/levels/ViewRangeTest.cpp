/*
 * Checks the distance of a point from the main camera's view, measured vertically in half-heights
 * of that view, and the far test that goes with it. The result must follow the camera when it or a
 * parent moves, and switch when another camera becomes the main one. To do so the code watches the
 * camera's parents, so the tests also check that those watches are dropped when the camera goes.
 */
#include <gtest/gtest.h>

#include "levels/ViewRange.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

sky::Camera* AddCameraTo(sky::SceneObject& object) {
    auto* camera = object.AddComponent<sky::Camera>();
    camera->isMain = true;
    // Half the view's height in world units, so the distances below are the difference in y
    // divided by 2.
    camera->orthographicSize = 2.0f;
    return camera;
}

sky::Camera* AddCamera(sky::test::TestWorld& world, const char* name, sky::SceneObject* parent,
                       float y) {
    sky::SceneObject* object = world.Create(name, parent);
    object->transform().SetLocalPosition({0.0f, y, 0.0f});
    return AddCameraTo(*object);
}

TEST(ViewRangeTest, FollowsTheMainCameraWhereverItGoesAndWhicheverItIs) {
    sky::test::TestWorld world;
    // With no camera the distance is 0, so a point counts as in view rather than far away.
    EXPECT_EQ(HalfHeightsFromView({0.0f, 50.0f, 0.0f}), 0.0f);  // no camera
    sky::SceneObject* rig = world.Create("Rig");
    sky::Camera* first = AddCamera(world, "First", rig, 0.0f);
    // The camera is at y 0, so |-9 - 0| / 2 = 4.5; the sign and the x of 3 play no part.
    EXPECT_FLOAT_EQ(HalfHeightsFromView({3.0f, -9.0f, 0.0f}), 4.5f);
    EXPECT_FALSE(FarFromView({0.0f, 9.0f, 0.0f}));
    // 11 / 2 = 5.5 is far while 9 / 2 = 4.5 is not, so the limit lies between the two.
    EXPECT_TRUE(FarFromView({0.0f, 11.0f, 0.0f}));

    rig->transform().SetLocalPosition({0.0f, 10.0f, 0.0f});  // the camera moves with its parent
    EXPECT_FALSE(FarFromView({0.0f, 11.0f, 0.0f}));
    first->transform().SetLocalPosition({0.0f, 30.0f, 0.0f});
    // The rig's 10 plus the local 30 puts the camera at 40, and (41 - 40) / 2 = 0.5.
    EXPECT_FLOAT_EQ(HalfHeightsFromView({0.0f, 41.0f, 0.0f}), 0.5f);

    sky::Camera* second = AddCamera(world, "Second", nullptr, 100.0f);
    // Both cameras are marked as main, so disabling the first leaves the second, at y 100, as the
    // one in use. From there the point at 41 is 59 / 2 = 29.5 half-heights away.
    first->SetEnabled(false);
    EXPECT_EQ(HalfHeightsFromView({0.0f, 100.0f, 0.0f}), 0.0f);
    EXPECT_TRUE(FarFromView({0.0f, 41.0f, 0.0f}));
    world.engine().DestroyImmediate(&second->sceneObject());
    // Enabling the first camera again must bring back its own position, 40, with nothing left over
    // from the destroyed one.
    first->SetEnabled(true);
    EXPECT_FLOAT_EQ(HalfHeightsFromView({0.0f, 41.0f, 0.0f}), 0.5f);
}

TEST(ViewRangeTest, AMainCameraThatGoesLeavesNoWatchOnItsParents) {
    struct Case {
        const char* what;
        bool objectGoes;  // else only the camera component goes and its object stays
    };
    for (const Case& c : {Case{"the camera's object is destroyed", true},
                          Case{"the camera alone is destroyed", false}}) {
        sky::test::TestWorld world;
        sky::SceneObject* rig = world.Create("Rig");
        sky::Camera* camera = AddCamera(world, "Camera", rig, 0.0f);
        sky::SceneObject* cameraObject = &camera->sceneObject();
        // This query is needed for more than its value: the count on the rig is checked after it,
        // once the camera is in use.
        EXPECT_FLOAT_EQ(HalfHeightsFromView({0.0f, 2.0f, 0.0f}), 1.0f) << c.what;
        ASSERT_EQ(rig->transform().watchedBelow(), 1) << c.what;
        if (c.objectGoes) {
            world.engine().DestroyImmediate(cameraObject);
        } else {
            world.engine().DestroyImmediate(camera);
        }
        sky::Camera* elsewhere = AddCamera(world, "Elsewhere", nullptr, 10.0f);
        // Measured from the new camera at 10: (12 - 10) / 2 = 1. After this query the rig, no
        // longer above the main camera, must have no watch left.
        EXPECT_FLOAT_EQ(HalfHeightsFromView({0.0f, 12.0f, 0.0f}), 1.0f) << c.what;
        EXPECT_EQ(rig->transform().watchedBelow(), 0) << c.what;
        if (!c.objectGoes) {
            // A new camera on the kept object is watched once, like any other.
            world.engine().DestroyImmediate(elsewhere);
            // The rig is the parent of this object, so its count must return to exactly 1; a watch
            // left from the first camera would make it 2.
            AddCameraTo(*cameraObject);
            EXPECT_FLOAT_EQ(HalfHeightsFromView({0.0f, 2.0f, 0.0f}), 1.0f) << c.what;
            EXPECT_EQ(rig->transform().watchedBelow(), 1) << c.what;
        }
    }
}

}  // namespace
}  // namespace skystack
