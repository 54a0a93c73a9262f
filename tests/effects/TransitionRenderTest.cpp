/*
 * Renders the shutter and wheel transitions through an offscreen GL ES 2 context and checks pixels
 * of the captured frame. SetUp gives the main camera a plain background colour as the picture;
 * AddTransition puts a transition on a second camera that draws over it. DrawAt then sets the
 * ratio, steps one frame and captures it. The pixel helpers read that capture, so they mean
 * something only after a DrawAt. Where no GL context can be opened, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "effects/CameraShaderTransitonShutter.h"
#include "effects/CameraShaderTransitonWheel.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "support/OffscreenGraphics.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 320;
// The two colours differ clearly in red, green and blue, so a pixel near one cannot be counted as
// the other.
const sky::Color kPicture{0.3f, 0.5f, 0.9f, 1.0f};
const sky::Color kCover{0.9f, 0.2f, 0.1f, 1.0f};

// The game's transitions drawn over a plain picture by a real GL context, the transition on a
// camera of its own as the scenes author it.
class TransitionRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // GTEST_SKIP returns from SetUp and the test body does not run, so nothing uses the null
        // `render`.
        if (!graphics.Open(kWidth, kHeight, why)) GTEST_SKIP() << "no GL ES 2 context: " << why;
        render = graphics.Install(
            world.engine(), sky::test::MakeRenderContent(world.dataDir(), {"shutter", "wheel"}));
        ASSERT_NE(render, nullptr);
        sky::SceneObject* scene = world.Create("PlayCamera");
        auto* camera = scene->AddComponent<sky::Camera>();
        camera->backgroundColor = kPicture;
        camera->isMain = true;
    }

    template <class T>
    T& AddTransition(const char* shader) {
        sky::SceneObject* object = world.Create("TransitionCamera");
        auto* camera = object->AddComponent<sky::Camera>();
        // Clearing nothing keeps the picture already drawn, the empty culling mask leaves scene
        // objects out of this camera, and the higher depth makes it draw after the play camera.
        camera->clearMode = sky::Camera::ClearMode::Nothing;
        camera->cullingMask = 0;
        camera->depth = 10.0f;
        camera->overScreenOverlays = true;
        auto* transition = object->AddComponent<T>();
        transition->shader = shader;
        transition->targetCamera = camera;
        transition->backgroundColor = kCover;
        world.Step();  // its first frame: clear, camera off
        return *transition;
    }

    // Stays void because ASSERT_TRUE can only be used in a function that returns nothing. The
    // ratio must be set before the step, as the step draws the frame that is captured.
    void DrawAt(CameraShaderTransition& transition, float ratio) {
        transition.ratio = ratio;
        transition.UpdateCameraToRatio(ratio);
        world.Step();
        ASSERT_TRUE(graphics.Capture());
    }
    // Counts over a 1 by 1 rectangle, so the result is 1 when the pixel has the colour and 0
    // otherwise.
    bool Covered(int x, int y) const { return graphics.CountNear(x, y, 1, 1, kCover) == 1; }
    bool Clear(int x, int y) const { return graphics.CountNear(x, y, 1, 1, kPicture) == 1; }
    int AllCovered() const { return graphics.CountNear(0, 0, kWidth, kHeight, kCover); }
    int AllClear() const { return graphics.CountNear(0, 0, kWidth, kHeight, kPicture); }
    /// A pixel at `degrees` clockwise from twelve o'clock, `radius` pixels from the centre.
    static std::pair<int, int> AtAngle(float degrees, float radius) {
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        // Sine goes to x and cosine to y, which puts 0 degrees at the top and turns clockwise with
        // y growing upwards: 0 degrees at radius 20 gives (90, 180).
        return {static_cast<int>(kWidth / 2.0f + radius * std::sin(a)),
                static_cast<int>(kHeight / 2.0f + radius * std::cos(a))};
    }

    // Members are destroyed in reverse order of declaration, so this one has to stay above
    // `world`.
    sky::test::OffscreenGraphics graphics;  // outlives the world and its GL objects
    sky::test::TestWorld world;
    sky::RenderModule* render = nullptr;
};

TEST_F(TransitionRenderTest, ClearCostsNothingAndCoveredIsTheColourEverywhere) {
    for (const char* shader : {"shutter", "wheel"}) {
        SCOPED_TRACE(shader);
        // Both branches need one common type: the cast makes the first a base reference, and the
        // second converts to it.
        auto& transition = std::string(shader) == "shutter"
                               ? static_cast<CameraShaderTransition&>(
                                     AddTransition<CameraShaderTransitonShutter>(shader))
                               : AddTransition<CameraShaderTransitonWheel>(shader);
        DrawAt(transition, 0.0f);
        EXPECT_FALSE(transition.targetCamera->enabled());
        EXPECT_EQ(render->lastFrame().cameras, 1) << "the clear transition's camera is off";
        EXPECT_EQ(render->lastFrame().passes, 0);
        EXPECT_EQ(AllClear(), kWidth * kHeight);
        DrawAt(transition, 1.0f);
        EXPECT_EQ(render->lastFrame().passes, 1);
        EXPECT_EQ(AllCovered(), kWidth * kHeight);
        // Takes this transition's camera out of the scene, or the next shader's camera and pass
        // counts would include it.
        transition.sceneObject().SetActive(false);
    }
}

TEST_F(TransitionRenderTest, HalfClosedShutterCoversTopAndBottomQuarters) {
    auto& shutter = AddTransition<CameraShaderTransitonShutter>("shutter");
    DrawAt(shutter, 0.5f);
    // Samples near the left edge, in the middle and near the right edge. The heights stay 4 pixels
    // away from the borders at 80 and 240, so rounding at a border does not matter.
    for (int x : {2, kWidth / 2, kWidth - 3}) {
        EXPECT_TRUE(Covered(x, 3));
        EXPECT_TRUE(Covered(x, kHeight / 4 - 4));
        EXPECT_TRUE(Clear(x, kHeight / 4 + 4));
        EXPECT_TRUE(Clear(x, kHeight / 2));
        EXPECT_TRUE(Clear(x, 3 * kHeight / 4 - 4));
        EXPECT_TRUE(Covered(x, 3 * kHeight / 4 + 4));
        EXPECT_TRUE(Covered(x, kHeight - 3));
    }
    // Half of 180 x 320 is 28800 pixels; the tolerance of 360 allows two full rows of difference.
    EXPECT_NEAR(AllCovered(), kWidth * kHeight / 2, kWidth * 2);
}

TEST_F(TransitionRenderTest, HalfFilledWheelCoversTheLeadingHalfOfEachSection) {
    auto& wheel = AddTransition<CameraShaderTransitonWheel>("wheel");
    wheel.numberOfSections = 4;
    DrawAt(wheel, 0.5f);
    // Each quarter turn is covered over its first 45 degrees, clockwise from twelve o'clock.
    for (float start : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // Two radii show that the cover depends on the angle and not on the distance from the
        // centre; 70 still fits inside the half width of 90.
        for (float radius : {20.0f, 70.0f}) {
            // With 45 degrees as the border, 20 and 70 both lie 25 degrees away from it.
            const auto [coveredX, coveredY] = AtAngle(start + 20.0f, radius);
            const auto [clearX, clearY] = AtAngle(start + 70.0f, radius);
            EXPECT_TRUE(Covered(coveredX, coveredY)) << start << " + 20 degrees";
            EXPECT_TRUE(Clear(clearX, clearY)) << start << " + 70 degrees";
        }
    }

    // At the same ratio the screen now has one even colour, the midpoint of the two: 0.6, 0.35,
    // 0.5.
    wheel.fadeToBackgroundColour = 2;
    DrawAt(wheel, 0.5f);
    const sky::Color half = sky::Color::Lerp(kPicture, kCover, 0.5f);
    EXPECT_EQ(graphics.CountNear(0, 0, kWidth, kHeight, half, 3), kWidth * kHeight)
        << "fading the whole screen ignores the sections";
}

}  // namespace
}  // namespace skystack
