#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "effects/CameraShaderVignette.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "support/OffscreenGraphics.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 320;

// The game's screen passes written the straightforward way, reading and replacing the picture
// per pixel: the look the cheap blended versions must keep.
constexpr const char* kSkyReference = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D _MainTex;
void main() {
    vec4 picture = texture2D(_MainTex, uv);
    float haze = (1.0 - smoothstep(0.0, 0.55, uv.y)) * 0.22;
    float depth = smoothstep(0.6, 1.0, uv.y) * 0.10;
    gl_FragColor = vec4(mix(picture.rgb, vec3(1.0), haze) * (1.0 - depth), 1.0);
}
)";
constexpr const char* kVignetteReference = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D _MainTex;
uniform vec2 _ScreenSize;
void main() {
    vec4 picture = texture2D(_MainTex, uv);
    vec2 centred = (uv - 0.5) * vec2(1.0, _ScreenSize.y / max(_ScreenSize.x, 1.0));
    float fall = smoothstep(0.45, 1.15, length(centred));
    gl_FragColor = vec4(picture.rgb * (1.0 - 0.28 * fall), 1.0);
}
)";

class ScreenPassLookTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        std::string why;
        if (!graphics.Open(kWidth, kHeight, why)) GTEST_SKIP() << "no GL ES 2 context: " << why;
        const auto content = sky::test::MakeRenderContent(world.dataDir(), {"sky", "vignette"});
        const auto shaders = content / "shaders";
        std::ofstream(shaders / "sky_reference.frag") << kSkyReference;
        std::ofstream(shaders / "vignette_reference.frag") << kVignetteReference;
        ASSERT_NE(graphics.Install(world.engine(), content), nullptr);

        camera = world.CreateMainCamera();
        camera->orthographicSize = 8.0f;
        camera->backgroundColor = {0.3f, 0.5f, 0.9f, 1.0f};
        // The game's vignette component at the game scene's power; the sky ignores it.
        pass = camera->sceneObject().AddComponent<CameraShaderVignette>();
        pass->vignettePower = 28.0f;
        PaintStripes();
    }

    // Every brightness from black to white, so both ends of the blend are exercised.
    void PaintStripes() {
        for (int i = 0; i < 12; ++i) {
            sky::SceneObject* object = world.Create("Stripe");
            object->transform().SetPosition({-4.5f + 0.82f * static_cast<float>(i), 0.0f});
            auto* sprite = object->AddComponent<sky::SpriteRenderer>();
            sprite->shape = sky::SpriteRenderer::Shape::Rectangle;
            sprite->size = {0.82f, 16.0f};
            const float level = static_cast<float>(i) / 11.0f;
            sprite->color = {level, 1.0f - level, i % 2 == 0 ? level : 0.5f, 1.0f};
        }
    }

    std::vector<sky::test::OffscreenGraphics::Pixel> Draw(const std::string& shader) {
        pass->shader = shader;
        world.Step();
        EXPECT_TRUE(graphics.Capture());
        std::vector<sky::test::OffscreenGraphics::Pixel> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) pixels.push_back(graphics.At(x, y));
        }
        return pixels;
    }

    sky::test::OffscreenGraphics graphics;  // outlives the world and its GL objects
    sky::test::TestWorld world;
    sky::Camera* camera = nullptr;
    CameraShaderVignette* pass = nullptr;
};

TEST_P(ScreenPassLookTest, BlendedPassLooksLikeThePerPixelOne) {
    const std::string shader = GetParam();
    const auto reference = Draw(shader + "_reference");
    const auto blended = Draw(shader);
    ASSERT_EQ(reference.size(), blended.size());
    int worst = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
        worst = std::max({worst, std::abs(reference[i].r - blended[i].r),
                          std::abs(reference[i].g - blended[i].g),
                          std::abs(reference[i].b - blended[i].b)});
    }
    // A step of 8-bit rounding on either side, and the grid's interpolation of the gradient.
    EXPECT_LE(worst, 3) << shader;
}

INSTANTIATE_TEST_SUITE_P(GameShaders, ScreenPassLookTest, ::testing::Values("sky", "vignette"));

}  // namespace
}  // namespace skystack
