/*
 * Compares the renderer's Glow shape with a plain rectangle that carries a generated glow texture.
 * The fixture opens an offscreen GL ES 2 context, writes the texture into the content directory,
 * installs the renderer and lays three glows over coloured bands. WorstDifference draws that one
 * scene both ways and returns the largest difference in a colour channel, which the tests limit to
 * 3. Without a context the tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ScreenGrade.h"
#include "platform/render/SpriteRenderer.h"
#include "support/OffscreenGraphics.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kTexels = 64;

// The straightforward glow: a white disc texture whose alpha falls off to its rim, tinted.
std::vector<uint8_t> GlowTexture() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kTexels; ++y) {
        for (int x = 0; x < kTexels; ++x) {
            const float half = kTexels * 0.5f;
            // Maps texel centres to -1..1, so d is the distance from the middle of the disc: 1 at
            // the rim and about 1.39 in the corner texels, outside the disc.
            const float d = std::hypot((x + 0.5f) / half - 1.0f, (y + 0.5f) / half - 1.0f);
            const float alpha = Mathf::SmoothStep(0.0f, 1.0f, 1.0f - d);
            // The colour stays white even where alpha is 0, so alpha alone shapes the glow and the
            // sprite's colour tints it.
            rgba.insert(rgba.end(),
                        {255, 255, 255, static_cast<uint8_t>(std::lround(255 * alpha))});
        }
    }
    return rgba;
}

class GlowLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // GTEST_SKIP returns from SetUp and the test body does not run, so nothing below needs to
        // handle a closed context.
        if (!graphics.Open(kWidth, kHeight, why)) GTEST_SKIP() << "no GL ES 2 context: " << why;
        const auto content = test::MakeRenderContent(world.dataDir(), {});
        ASSERT_TRUE(WritePng(content / "textures" / "glow.png", GlowTexture(), kTexels, kTexels));
        ASSERT_NE(graphics.Install(world.engine(), content), nullptr);
        camera = world.CreateMainCamera();
        // 640 rows show 16 units, which is 40 pixels per unit and 9 units across.
        camera->orthographicSize = 8.0f;
        camera->backgroundColor = {0.2f, 0.3f, 0.6f, 1.0f};
        // Dark and light ground under the glows, so both ends of the blend show.
        for (int i = 0; i < 3; ++i) {
            // Centres at -3, 0 and 3 with a width of 3 fill the 9 visible units without a gap; red
            // rises from 0 over 0.5 to 1.
            auto* band = Add({-3.0f + 3.0f * static_cast<float>(i), 0.0f}, {3.0f, 16.0f},
                             {0.5f * static_cast<float>(i), 0.9f, 0.1f, 1.0f});
            band->sortingOrder = -1;
        }
        // A sun's glow as the scenery has it, larger than the screen is wide, and smaller,
        // stretched and turned ones.
        glows = {Add({1.0f, 3.0f}, {5.2f, 5.2f}, {1.0f, 0.95f, 0.6f, 0.8f}),
                 Add({-2.0f, -3.0f}, {1.0f, 2.5f}, {1.0f, 1.0f, 1.0f, 1.0f}),
                 Add({2.0f, -5.0f}, {3.0f, 1.2f}, {0.4f, 0.2f, 1.0f, 0.45f})};
        glows[2]->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    }

    SpriteRenderer* Add(Vector2 position, Vector2 size, const Color& color) {
        SceneObject* object = world.Create("Sprite");
        object->transform().SetPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->size = size;
        sprite->color = color;
        return sprite;
    }

    // Steps the world before capturing, so changes made since the last frame are in the image.
    // Pixels are stored row by row, which lets two results be compared index by index. The capture
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<test::OffscreenGraphics::Pixel> Draw() {
        world.Step();
        EXPECT_TRUE(graphics.Capture());
        std::vector<test::OffscreenGraphics::Pixel> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) pixels.push_back(graphics.At(x, y));
        }
        return pixels;
    }

    // Position, size, colour and rotation stay the same between the two frames; only shape and
    // texture change, so what differs comes from how the glow is drawn.
    int WorstDifference() {
        for (SpriteRenderer* glow : glows) {
            glow->shape = SpriteRenderer::Shape::Rectangle;
            glow->texture = "glow";
        }
        const auto textured = Draw();
        for (SpriteRenderer* glow : glows) {
            glow->shape = SpriteRenderer::Shape::Glow;
            glow->texture.clear();
        }
        const auto drawn = Draw();
        int worst = 0;
        for (size_t i = 0; i < textured.size(); ++i) {
            worst = std::max({worst, std::abs(textured[i].r - drawn[i].r),
                              std::abs(textured[i].g - drawn[i].g),
                              std::abs(textured[i].b - drawn[i].b)});
        }
        return worst;
    }

    // Members are destroyed in reverse order of declaration, so this has to stay above the world.
    test::OffscreenGraphics graphics;  // outlives the world and its GL objects
    test::TestWorld world;
    Camera* camera = nullptr;
    std::vector<SpriteRenderer*> glows;
};

TEST_F(GlowLookTest, LooksLikeAGlowTexture) { EXPECT_LE(WorstDifference(), 3); }

// The scenery's glows are drawn by a camera that grades its colours by height.
TEST_F(GlowLookTest, LooksLikeAGlowTextureUnderAGrade) {
    // The grade belongs to the camera, so the textured and the drawn image both go through it and
    // the same limit applies.
    camera->grade.rows = {{{0.8f, 0.8f, 0.8f, 1.0f}, {0.2f, 0.2f, 0.2f, 0.0f}},
                          {{1.0f, 1.0f, 1.0f, 1.0f}, {}},
                          {{0.9f, 0.9f, 0.9f, 1.0f}, {}}};
    EXPECT_LE(WorstDifference(), 3);
}

}  // namespace
}  // namespace sky
