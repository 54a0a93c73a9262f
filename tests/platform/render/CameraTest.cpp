/*
 * Checks how Camera converts between screen pixels, viewport fractions and world units, and how
 * cameras are listed and the main one chosen. The fixture sets a 500 x 1000 screen before a test
 * and resets it afterwards, because Screen is static state that outlives the fixture. The expected
 * numbers follow from one rule: orthographicSize is half the visible height in world units, and
 * half the width is that times the aspect. Screen y counts upwards from the bottom, and a point's
 * z is its distance in front of the camera.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// Near 1000, neighbouring floats lie about 6e-5 apart, so for the largest pixel values this allows
// little more than one rounding step.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(500, 1000); }  // 1:2 portrait
    void TearDown() override { Screen::Reset(); }

    // Marks the new camera as main, so a test with several cameras has to clear isMain on the
    // others. The world holds the camera's object; the pointer is dead once that object is
    // destroyed.
    Camera* MakeCamera(const Vector3& position, float size) {
        SceneObject* object = world.Create("Camera");
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->orthographicSize = size;
        camera->isMain = true;
        return camera;
    }

    test::TestWorld world;
};

TEST_F(CameraTest, HeadlessScreenDefaultsToPortrait540By960) {
    // SetUp has already chosen 500 x 1000, so the defaults show only after this reset.
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_GT(Screen::dpi(), 0.0f);
}

TEST_F(CameraTest, WidthRuleOnAOneToTwoScreenShowsTenPointEightUnitsAcross) {
    // The game's rule: size = height / width * 5.4.
    const float size =
        static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) * 5.4f;
    // Here size = 1000 / 500 * 5.4 = 10.8. The visible width is 2 * size * width / height, so the
    // screen's shape cancels out and 10.8 units remain.
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, size);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.8f);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    const float left = camera->ScreenToWorldPoint({0.0f, 500.0f, 10.0f}).x;
    const float right = camera->ScreenToWorldPoint({500.0f, 500.0f, 10.0f}).x;
    EXPECT_NEAR(right - left, 10.8f, kTolerance);
}

TEST_F(CameraTest, ScreenToWorldMapsCornersAndCentre) {
    Camera* camera = MakeCamera({2.0f, 30.0f, -10.0f}, 10.8f);
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // In the last case x = 125 is a quarter of the width, half way from the centre to the left
    // edge: 2 - 5.4 / 2. y = 750 is half way up from the centre: 30 + 10.8 / 2. The depth of 4 is
    // added to the camera's z: -10 + 4 = -6.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, {2.0f - 5.4f, 30.0f - 10.8f, 0.0f}},
        {{500.0f, 1000.0f, 10.0f}, {2.0f + 5.4f, 30.0f + 10.8f, 0.0f}},
        {{250.0f, 500.0f, 0.0f}, {2.0f, 30.0f, -10.0f}},
        {{125.0f, 750.0f, 4.0f}, {2.0f - 2.7f, 30.0f + 5.4f, -6.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, RotatedCameraRoundTripsAndMatchesItsDrawingMatrix) {
    Camera* camera = MakeCamera({-3.0f, 7.0f, -10.0f}, 4.0f);
    camera->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    const Affine2 matrix = camera->WorldToScreenMatrix();
    for (const Vector3 world :
         {Vector3{0.0f, 0.0f, 0.0f}, Vector3{-5.0f, 9.5f, 0.0f}, Vector3{1.0f, 2.0f, 0.0f}}) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        const Vector2 drawn = matrix.Apply(world.XY());
        // Pixel values run to hundreds here and come from two separate calculations, so the
        // tolerance is wider than kTolerance.
        EXPECT_NEAR(drawn.x, screen.x, 1e-3f);
        EXPECT_NEAR(drawn.y, screen.y, 1e-3f);
    }
    // Turning the camera left makes the world turn right on screen.
    const Vector3 above = camera->WorldToScreenPoint(Vector3{-3.0f, 8.0f, 0.0f});
    // The point is one unit straight above the camera. 1000 pixels over 8 units make 125 pixels
    // per unit, so it lands near 250 + 125 * sin(30°) = 312.5, right of the middle column.
    EXPECT_GT(above.x, 250.0f);
}

TEST_F(CameraTest, ViewportConversionsAreScreenFractions) {
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f);
    ExpectNear(camera->ScreenToViewportPoint({250.0f, 1000.0f, 3.0f}), {0.5f, 1.0f, 3.0f});
    ExpectNear(camera->ViewportToScreenPoint({0.25f, 0.1f, 0.0f}), {125.0f, 100.0f, 0.0f});
    // Size 5 at aspect 0.5 shows 2.5 units to either side and 5 up and down, so the right edge at
    // mid height is (2.5, 0).
    ExpectNear(camera->ViewportToWorldPoint({1.0f, 0.5f, 10.0f}), {2.5f, 0.0f, 0.0f});
    ExpectNear(camera->WorldToViewportPoint({-2.5f, -5.0f, 0.0f}), {0.0f, 0.0f, 10.0f});
}

TEST_F(CameraTest, ConversionsFollowAScreenResize) {
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f);
    // Resized after the camera was made: the aspect has to come from the current screen, not from
    // a value kept at creation.
    Screen::SetSize(1000, 1000);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    ExpectNear(camera->ScreenToWorldPoint({1000.0f, 1000.0f, 10.0f}), {5.0f, 5.0f, 0.0f});
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCameraAndAllCamerasSortByDepth) {
    Camera* play = MakeCamera({}, 5.0f);
    play->depth = 1.0f;
    Camera* background = MakeCamera({}, 5.0f);
    background->isMain = false;
    background->depth = -1.0f;
    Camera* transition = MakeCamera({}, 5.0f);
    transition->isMain = false;
    transition->depth = 5.0f;
    EXPECT_EQ(Camera::main(), play);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{background, play, transition}));

    // With the main camera disabled there is no fallback to another enabled one.
    play->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{background, transition}));
    // Enabled again first, so the null main camera below is due to the destruction alone.
    play->SetEnabled(true);
    world.engine().DestroyImmediate(&play->sceneObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sky
