#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "effects/CameraShaderVignette.h"
#include "effects/ReferencePasses.h"
#include "effects/SkyHaze.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "support/OffscreenGraphics.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

// How a cheap effect is put on the camera, its per-pixel pass, and the screen compared;
// `scene` adds to what both draw.
struct LookCase {
    const char* name;
    const char* reference;
    void (*add)(sky::SceneObject& camera);
    int width = 180;
    int height = 320;
    void (*scene)(sky::test::TestWorld& world, sky::Camera& camera) = nullptr;
};

class ScreenPassLookTest : public ::testing::TestWithParam<LookCase> {
  protected:
    void SetUp() override {
        std::string why;
        if (!graphics.Open(GetParam().width, GetParam().height, why))
            GTEST_SKIP() << "no GL ES 2 context: " << why;
        const auto content = sky::test::MakeRenderContent(world.dataDir(), {});
        test::WriteReferencePasses(content / "shaders");
        ASSERT_NE(graphics.Install(world.engine(), content), nullptr);

        camera = world.CreateMainCamera();
        camera->orthographicSize = 8.0f;
        camera->backgroundColor = {0.3f, 0.5f, 0.9f, 1.0f};
        PaintStripes();
        if (GetParam().scene != nullptr) GetParam().scene(world, *camera);
    }

    // Every brightness from black to white, so both ends of the blend are exercised, with the
    // background showing above and below.
    void PaintStripes() {
        for (int i = 0; i < 12; ++i) {
            sky::SceneObject* object = world.Create("Stripe");
            object->transform().SetPosition({-4.5f + 0.82f * static_cast<float>(i), 0.0f});
            auto* sprite = object->AddComponent<sky::SpriteRenderer>();
            sprite->shape = sky::SpriteRenderer::Shape::Rectangle;
            sprite->size = {0.82f, 11.0f};
            const float level = static_cast<float>(i) / 11.0f;
            sprite->color = {level, 1.0f - level, i % 2 == 0 ? level : 0.5f, 1.0f};
        }
    }

    std::vector<sky::test::OffscreenGraphics::Pixel> Draw() {
        world.Step();
        EXPECT_TRUE(graphics.Capture());
        return graphics.Pixels();
    }

    sky::test::OffscreenGraphics graphics;  // outlives the world and its GL objects
    sky::test::TestWorld world;
    sky::Camera* camera = nullptr;
};

TEST_P(ScreenPassLookTest, CheapVersionLooksLikeThePerPixelPass) {
    const LookCase& look = GetParam();
    auto* pass = camera->sceneObject().AddComponent<sky::CameraPass>();
    pass->shader = look.reference;
    pass->SetFloat("darkness", 0.28f);  // the game scene's vignette
    const auto reference = Draw();
    pass->SetEnabled(false);
    look.add(camera->sceneObject());
    const auto cheap = Draw();
    ASSERT_EQ(reference.size(), cheap.size());
    const test::LookDifference difference = test::Compare(reference, cheap, look.width);
    // A step of 8-bit rounding on either side, and the linear steps between pieces.
    EXPECT_LE(difference.worst, 3)
        << look.name << " at x " << difference.x << " y " << difference.y;
}

void AddGameVignette(sky::SceneObject& camera) {
    camera.AddComponent<CameraShaderVignette>()->vignettePower = 28.0f;  // the game scene's power
}

// The haze as a per-pixel pass first: a darkening does not commute with it, so the vignette
// cannot darken what was drawn before it and covers the picture instead.
void AddHazePassFirst(sky::test::TestWorld&, sky::Camera& camera) {
    camera.sceneObject().AddComponent<sky::CameraPass>()->shader = "sky_reference";
}

// A camera drawing the stripes again after the vignette's: they must show undarkened.
void AddLaterCamera(sky::test::TestWorld& world, sky::Camera&) {
    sky::SceneObject* object = world.Create("Later camera");
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* later = object->AddComponent<sky::Camera>();
    later->orthographicSize = 8.0f;
    later->clearMode = sky::Camera::ClearMode::Nothing;
    later->depth = 1.0f;
}

INSTANTIATE_TEST_SUITE_P(
    GameEffects, ScreenPassLookTest,
    ::testing::Values(LookCase{"Haze", "sky_reference",
                               [](sky::SceneObject& camera) { camera.AddComponent<SkyHaze>(); }},
                      LookCase{"Vignette", "vignette_reference", AddGameVignette},
                      LookCase{"VignetteAfterHazePass", "vignette_reference", AddGameVignette, 180,
                               320, AddHazePassFirst},
                      LookCase{"VignetteThenLaterCamera", "vignette_reference", AddGameVignette,
                               180, 320, AddLaterCamera},
                      // A phone's full size, where the vignette's pieces are at their largest,
                      // folded and drawn over the picture.
                      LookCase{"VignettePhone", "vignette_reference", AddGameVignette, 1080, 1920},
                      LookCase{"VignetteAfterHazePassPhone", "vignette_reference", AddGameVignette,
                               1080, 1920, AddHazePassFirst}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skystack
