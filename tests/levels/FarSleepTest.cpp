#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/SleepWhenFar.h"
#include "flow/RestartController.h"
#include "levels/MoveLeftToRight.h"
#include "levels/Rotate.h"
#include "levels/Swing.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

constexpr float kHazardsY = 30.0f;
// Uneven frames, a paused one among them, so that sums taken in another order would differ.
constexpr float kDeltas[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.0137f, 0.0f, 1.0f / 144.0f, 0.051f};

/// Moves the main camera to the hazards from its frame hook, at a given frame: while the other
/// frame hooks run.
class CameraMover : public sky::Component {
    SKY_TYPE(CameraMover)
  public:
    sky::Camera* camera = nullptr;
    int atFrame = 0;

  protected:
    void OnFrame() override {
        if (++_frames == atFrame) camera->transform().SetPosition({0.0f, kHazardsY, -10.0f});
    }

  private:
    int _frames = 0;
};

SKY_DEFINE_TYPE(CameraMover) {}

/// Disables components from its frame hook, which comes before theirs, and enables them a few
/// frames later: they are asleep and the frame hooks have not reached them yet.
class Disabler : public sky::Component {
    SKY_TYPE(Disabler)
  public:
    std::vector<sky::Component*> targets;
    int atFrame = 0;

  protected:
    void OnFrame() override {
        ++_frames;
        if (_frames != atFrame && _frames != atFrame + 3) return;
        for (sky::Component* target : targets) target->SetEnabled(_frames != atFrame);
    }

  private:
    int _frames = 0;
};

SKY_DEFINE_TYPE(Disabler) {}

struct Poses {
    std::vector<float> slideX, swingZ, turnZ, twinZ;
    std::vector<sky::Vector3> eyeScale;
    bool sleptBeforeTheCameraCame = false;
};

/// Plays a slider, a swing and a pulsing eye (both on a parent arm) and a turner at kHazardsY
/// through restarts, disabled spells (also from a frame hook before theirs) and a moved parent. The
/// camera is at the hazards throughout, or starts far below, so that they sleep until it comes to
/// them.
Poses Play(bool cameraStartsFar) {
    sky::test::TestWorld world;
    sky::Camera* camera = world.CreateMainCamera();
    camera->orthographicSize = 2.0f;
    camera->transform().SetPosition({0.0f, cameraStartsFar ? 0.0f : kHazardsY, -10.0f});
    constexpr int kCameraComesAt = 40;
    auto* mover = world.Create("Mover")->AddComponent<CameraMover>();
    mover->camera = camera;
    mover->atFrame = kCameraComesAt;
    auto* restart = world.Create("Restart")->AddComponent<RestartController>();
    auto* disabler = world.Create("Disabler")->AddComponent<Disabler>();
    disabler->atFrame = 30;

    sky::SceneObject* slideObject = world.Create("Slide");
    slideObject->transform().SetPosition({1.0f, kHazardsY, 0.0f});
    auto* slide = slideObject->AddComponent<MoveLeftToRight>();
    slide->moveDistanceX = 2.0f;
    slide->speed = 0.7f;
    slide->timeOffset = 0.3f;
    sky::SceneObject* arm = world.Create("Arm");
    arm->transform().SetPosition({0.0f, kHazardsY + 1.0f, 0.0f});
    auto* swing = world.Create("Swing", arm)->AddComponent<Swing>();
    swing->swingAngle = 40.0f;
    swing->speed = 1.3f;
    sky::SceneObject* turnObject = world.Create("Turn");
    turnObject->transform().SetPosition({0.0f, kHazardsY - 1.0f, 0.0f});
    auto* turn = turnObject->AddComponent<Rotate>();
    turn->speed = {0.0f, 0.0f, 97.0f};
    // Disabled and enabled between frames, when the turner is disabled before the frame hooks
    // reach it and enabled after: the two stand still over the same frames.
    sky::SceneObject* twinObject = world.Create("TurnTwin");
    twinObject->transform().SetPosition({0.0f, kHazardsY - 1.0f, 0.0f});
    auto* twin = twinObject->AddComponent<Rotate>();
    twin->speed = turn->speed;
    sky::SceneObject* eye = world.Create("Eye", arm);
    auto* pulse = eye->AddComponent<sky::SimpleAnimation>();
    pulse->clip.loop = true;
    sky::AnimationTrack track;
    track.scale = {{0.0f, {1, 1, 1}}, {0.45f, {1.25f, 1.25f, 1}}, {0.9f, {1, 1, 1}}};
    pulse->clip.tracks = {track};
    auto* eyeSleep = eye->AddComponent<SleepWhenFar>();
    disabler->targets = {turn, eyeSleep};

    Poses poses;
    for (int frame = 1; frame <= 80; ++frame) {
        if (frame == 10) slide->SetEnabled(false);
        if (frame == 16) slide->SetEnabled(true);
        if (frame == 20) restart->Restart();
        if (frame == disabler->atFrame) twin->SetEnabled(false);
        if (frame == disabler->atFrame + 4) twin->SetEnabled(true);
        if (frame == 25) arm->transform().SetPosition({0.2f, kHazardsY + 1.5f, 0.0f});
        if (frame == kCameraComesAt - 1)
            poses.sleptBeforeTheCameraCame =
                world.engine().FrameHookAsleep(*slide) && world.engine().FrameHookAsleep(*swing) &&
                world.engine().FrameHookAsleep(*turn) && pulse->asleep();
        world.engine().Frame(kDeltas[frame % std::size(kDeltas)]);
        if (frame < kCameraComesAt) continue;
        poses.slideX.push_back(slide->transform().position().x);
        poses.swingZ.push_back(swing->transform().eulerAngles().z);
        poses.turnZ.push_back(turn->transform().eulerAngles().z);
        poses.twinZ.push_back(twin->transform().eulerAngles().z);
        poses.eyeScale.push_back(eye->transform().localScale());
    }
    return poses;
}

TEST(FarSleepTest, HazardsThatSleptWhileFarComeBackExactlyWhereTheyWouldHaveBeen) {
    const Poses awake = Play(false);
    const Poses slept = Play(true);
    EXPECT_FALSE(awake.sleptBeforeTheCameraCame);
    EXPECT_TRUE(slept.sleptBeforeTheCameraCame);
    // Bit for bit, from the frame the camera came to them on.
    EXPECT_EQ(slept.slideX, awake.slideX);
    EXPECT_EQ(slept.swingZ, awake.swingZ);
    EXPECT_EQ(slept.turnZ, awake.turnZ);
    EXPECT_EQ(slept.eyeScale, awake.eyeScale);
    EXPECT_EQ(awake.turnZ, awake.twinZ);
    EXPECT_EQ(slept.turnZ, slept.twinZ);
}

}  // namespace
}  // namespace skystack
