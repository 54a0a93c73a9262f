/*
 * Checks how the play camera moves up during a level and how the camera sizes follow the screen.
 * The first fixture loads a level with camera speed 0, so the camera moves only once a test sets a
 * speed or connects a block; Track then steps frames and records the height. The screen test
 * builds its own world per zoom and changes the static screen size between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "flow/BackgroundCamera.h"
#include "flow/CameraController.h"
#include "flow/GameController.h"
#include "flow/RestartController.h"
#include "levels/LevelCreator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/PlayWorld.h"
#include "tower/DropItem.h"
#include "tower/Tower.h"

namespace skystack {
namespace {

// The camera's height at the start of an attempt, to which Retry and Restart return it.
constexpr float kStartY = 5.0f;

class CameraControllerTest : public ::testing::Test {
  protected:
    CameraControllerTest() {
        play.world.Step();
        play.controller->LoadLevel(test::PlayWorld::Level("levels/Short"));  // camera speed 0
    }

    float CameraY() const { return play.camera->transform().position().y; }
    /// Connects a block standing at `y` to the tower, as a dropped block does.
    DropItem* ConnectBlockAt(float y) {
        DropItem* block = play.SpawnBlock({0.0f, y, 0.0f});
        // A static body is not moved by physics, so the camera's target stays fixed while frames
        // are tracked.
        block->GetComponent<sky::Rigidbody2D>()->SetBodyType(sky::Rigidbody2D::BodyType::Static);
        play.tower->Connect(*block);
        return block;
    }
    /// The camera's y after each of `frames` frames.
    std::vector<float> Track(int frames) {
        std::vector<float> ys;
        for (int i = 0; i < frames; ++i) {
            play.world.Step();
            ys.push_back(CameraY());
        }
        return ys;
    }

    test::PlayWorld play;
};

// For the block at 6 the target is 8, and each frame adds a fifth of what is left: 5 + 0.2 x 3 =
// 5.6, then 5.6 + 0.2 x 2.4 = 6.08, then 6.08 + 0.2 x 1.92 = 6.464.
TEST_F(CameraControllerTest, EasingTowardsTheTarget) {
    struct Case {
        const char* name;
        float cameraSpeed;
        float blockY;  // NaN: no block
        std::vector<float> ys;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Speed 3 is 0.05 units in a frame of 1/60 second, and a fifth of that is 0.01, so the
    // expected heights are 5.01, 5.02 and 5.03.
    const float climb = 0.2f * 3.0f / 60.0f;
    const std::vector<Case> cases = {
        {"speed 0 and nothing above: still", 0.0f, none, {kStartY, kStartY, kStartY}},
        {"climbs a fifth of the speed",
         3.0f,
         none,
         {kStartY + climb, kStartY + 2 * climb, kStartY + 3 * climb}},
        // Aims 2 above the block, at 8, closing a fifth of the gap each frame.
        {"block 1 above the centre", 0.0f, kStartY + 1.0f, {5.6f, 6.08f, 6.464f}},
        {"a low block does not pull down", 0.0f, kStartY - 3.5f, {kStartY, kStartY, kStartY}},
    };
    for (const Case& c : cases) {
        play.creator->Settings().cameraSpeed = c.cameraSpeed;
        // NaN compares unequal even to itself, so the missing block has to be recognised with
        // isnan.
        if (!std::isnan(c.blockY)) ConnectBlockAt(c.blockY);
        const std::vector<float> ys = Track(static_cast<int>(c.ys.size()));
        for (size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], c.ys[i], 1e-4f) << c.name << " frame " << i;
        // The expected values of the next case assume the start height, so the camera has to be
        // put back here.
        play.controller->Retry();
        EXPECT_FLOAT_EQ(CameraY(), kStartY) << c.name;
    }
}

TEST_F(CameraControllerTest, ADestroyedLastBlockNoLongerPullsTheCamera) {
    DropItem* block = ConnectBlockAt(kStartY + 1.0f);
    // One frame brings the camera to 5.6, still 2.4 short of its target, so a pull left over after
    // the block is gone would show.
    Track(1);
    play.world.engine().DestroyImmediate(&block->sceneObject());
    const float y = CameraY();
    EXPECT_EQ(play.tower->GetLastConnect(), nullptr);
    // The comparison is exact, so even a small remaining drift fails.
    EXPECT_EQ(Track(3), (std::vector<float>{y, y, y}));
}

TEST_F(CameraControllerTest, RestartPutsItBackWithoutAnEasingJump) {
    play.creator->Settings().cameraSpeed = 6.0f;
    // At 0.2 x 6 / 60 = 0.02 a frame, thirty frames lift the camera by about 0.6.
    Track(30);
    ASSERT_GT(CameraY(), kStartY);
    play.restart->Restart();
    EXPECT_EQ(play.camera->transform().position(), (sky::Vector3{0.0f, kStartY, -10.0f}));
    // With the speed at 0, movement in the next frames could come only from an easing target kept
    // from before the restart.
    play.creator->Settings().cameraSpeed = 0.0f;
    EXPECT_EQ(Track(2), (std::vector<float>{kStartY, kStartY}));
}

TEST_F(CameraControllerTest, ItStopsWhenTheCharacterDies) {
    play.creator->Settings().cameraSpeed = 6.0f;
    Track(5);
    // Reports the death directly to the controller, so no hazard or physics contact is needed.
    play.controller->TouchedDanger();
    const float y = CameraY();
    EXPECT_EQ(Track(3), (std::vector<float>{y, y, y}));
}

class ScreenSize : public ::testing::Test {
  protected:
    // The screen size is static and outlives the test's world; resetting it in the destructor also
    // covers a test that fails half way.
    ~ScreenSize() override { sky::Screen::Reset(); }
};

TEST_F(ScreenSize, EveryScreenShowsThePlayColumnAndRefitsOnEveryResize) {
    struct Case {
        int width;
        int height;
        float size;  // orthographic size with zoom 0
    };
    // Portrait screens up to 9:16 show the column's width; wider ones keep its full height.
    const Case cases[] = {
        {540, 1080, 10.8f}, {540, 960, 9.6f},
        {400, 900, 12.15f}, {1000, 600, 9.6f},
        {1080, 540, 9.6f},  {768, 1024, 9.6f},
        {541, 960, 9.6f},   {539, 960, 960.0f / 539.0f * 5.4f},
    };
    for (const float zoom : {0.0f, 1.0f}) {
        sky::Screen::SetSize(cases[0].width, cases[0].height);
        sky::test::TestWorld world;
        sky::SceneObject* playObject = world.Create("Camera");
        auto* playCamera = playObject->AddComponent<sky::Camera>();
        playCamera->isMain = true;
        playObject->AddComponent<CameraController>()->zoom = zoom;
        sky::SceneObject* backObject = world.Create("Background");
        auto* backCamera = backObject->AddComponent<sky::Camera>();
        backObject->AddComponent<BackgroundCamera>();
        // The same cameras go through the whole list with one frame per size, so a camera that
        // fitted itself only at its start would fail.
        for (const Case& c : cases) {
            sky::Screen::SetSize(c.width, c.height);
            world.Step();
            const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
            // Zoom is subtracted from the play camera's size alone: at 540x1080 with zoom 1 it is
            // 9.8, while the background stays at 10.8.
            EXPECT_FLOAT_EQ(playCamera->orthographicSize, c.size - zoom) << screen;
            EXPECT_FLOAT_EQ(backCamera->orthographicSize, c.size) << screen << ", no zoom";
            // With no zoom the whole column is in view.
            EXPECT_GE(backCamera->orthographicSize * backCamera->aspect(), 5.4f - 1e-4f) << screen;
            EXPECT_GE(backCamera->orthographicSize, 9.6f - 1e-4f) << screen;
        }
    }
}

}  // namespace
}  // namespace skystack
