/*
 * Renders small scenes through a real offscreen GL ES 2 context and checks the resulting pixels.
 * SetUp opens the context, writes a shader and a 2 x 2 texture into the content directory,
 * installs the render module and creates the camera. A test then adds sprites or text, calls
 * Render to run one frame and capture it, and reads the image with ExpectPixel or CountNear. Pixel
 * rows count from the bottom, so larger y is higher on screen. Without a context the tests are
 * skipped.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/CameraPass.h"
#include "platform/render/Painter.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "support/OffscreenGraphics.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// 200 x 400 pixels with a camera of size 10 at the origin: 20 pixels per world unit, world
// (0, 0) at pixel (100, 200).
constexpr int kWidth = 200;
constexpr int kHeight = 400;
const Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Swaps red and blue when _Mode is 1, then blends towards _Tint by _Amount.
constexpr const char* kSwapShader = R"(
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Amount;
uniform vec4 _Tint;
uniform int _Mode;
varying vec2 uv;
void main() {
    vec4 c = texture2D(_MainTex, uv);
    if (_Mode == 1) c = c.bgra;
    gl_FragColor = vec4(mix(c.rgb, _Tint.rgb, _Amount), 1.0);
}
)";

/// A white square and a black text in the top-left corner, drawn after every pass.
class CornerOverlay : public ScreenOverlay {
  public:
    // Works in screen pixels, not world units: on the 400 pixel high screen the square covers x 10
    // to 30 and y 370 to 390, with the text to its right.
    void DrawOverlay(Painter& painter) override {
        painter.FillRect({10.0f, 370.0f, 20.0f, 20.0f}, kWhite);
        TextStyle style;
        style.size = 30.0f;
        style.color = kBlack;
        style.align = TextStyle::Align::BottomLeft;
        painter.DrawText("Hi", {40.0f, 360.0f, 100.0f, 40.0f}, style);
    }
};

class OffscreenRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!graphics.Open(kWidth, kHeight, why)) GTEST_SKIP() << "no GL ES 2 context: " << why;
        const auto content = sky::test::MakeRenderContent(world.dataDir(), {});
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // and puts the whole shader on disk before the module is installed.
        std::ofstream(content / "shaders" / "swap.frag") << kSwapShader;
        // 2 x 2: red, green on top; white, black below.
        const std::vector<uint8_t> quad = {255, 0,   0,   255, 0, 255, 0, 255,
                                           255, 255, 255, 255, 0, 0,   0, 255};
        ASSERT_TRUE(WritePng(content / "textures" / "quad.png", quad, 2, 2));
        module = graphics.Install(world.engine(), content);
        ASSERT_NE(module, nullptr);

        camera = world.CreateMainCamera();
        camera->orthographicSize = 10.0f;
        camera->backgroundColor = kBackground;
    }

    // Sprites with equal order are drawn in the order they were made, so the order argument
    // matters where sprites overlap.
    SpriteRenderer* Sprite(SpriteRenderer::Shape shape, Vector2 position, Vector2 size,
                           const Color& color, int order = 0) {
        SceneObject* object = world.Create("Sprite");
        object->transform().SetPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->shape = shape;
        sprite->size = size;
        sprite->color = color;
        sprite->sortingOrder = order;
        return sprite;
    }

    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    void Render() {
        world.Step();
        ASSERT_TRUE(graphics.Capture());
    }

    // Asks for the count of near matches in a 1 x 1 area, so 1 means the pixel matches within the
    // tolerance. The message prints the colour found.
    void ExpectPixel(int x, int y, const Color& color, int tolerance = 6) {
        EXPECT_EQ(graphics.CountNear(x, y, 1, 1, color, tolerance), 1)
            << "pixel " << x << ", " << y << " is " << graphics.At(x, y).r << " "
            << graphics.At(x, y).g << " " << graphics.At(x, y).b;
    }

    test::OffscreenGraphics graphics;  // outlives the world and its GL objects
    test::TestWorld world;
    RenderModule* module = nullptr;
    Camera* camera = nullptr;
};

TEST_F(OffscreenRenderTest, ShapesLandWhereTheCameraPutsThemInSortOrder) {
    // World (-2, 5) is pixel (100 - 40, 200 + 100) = (60, 300), and 2 units are 40 pixels, so this
    // square covers x 40 to 80 and y 280 to 320.
    Sprite(SpriteRenderer::Shape::Rectangle, {-2.0f, 5.0f}, {2.0f, 2.0f}, kRed);
    Sprite(SpriteRenderer::Shape::Circle, {2.0f, 5.0f}, {2.0f, 2.0f}, kGreen);
    // Made before the red square but with a higher order, so the result shows that sorting order
    // outranks creation order.
    Sprite(SpriteRenderer::Shape::Rectangle, {0.0f, -5.0f}, {2.0f, 2.0f}, kYellow, 1);
    Sprite(SpriteRenderer::Shape::Rectangle, {0.0f, -5.0f}, {3.0f, 3.0f}, kRed, 0);
    Sprite(SpriteRenderer::Shape::Triangle, {-2.0f, 0.0f}, {2.0f, 2.0f}, kGreen);
    Sprite(SpriteRenderer::Shape::Rectangle, {2.0f, 0.0f}, {2.0f, 2.0f},
           Color{1.0f, 1.0f, 1.0f, 0.5f});
    Render();

    ExpectPixel(60, 300, kRed);
    ExpectPixel(41, 281, kRed);         // just inside the rectangle's corner
    ExpectPixel(38, 300, kBackground);  // just outside its left edge
    ExpectPixel(140, 300, kGreen);
    // About 17 pixels from the centre on both axes is a distance of about 24, beyond the radius of
    // 20.
    ExpectPixel(157, 317, kBackground);  // inside the circle's box, outside the circle
    ExpectPixel(100, 100, kYellow);      // the higher order is on top
    // Yellow covers x 80 to 120 and red x 70 to 130, so 72 falls in the red margin.
    ExpectPixel(72, 100, kRed);          // the larger red square shows around it
    ExpectPixel(60, 185, kGreen);        // triangle: near the base
    ExpectPixel(44, 217, kBackground);   // beside the apex
    ExpectPixel(140, 200, Color{0.5f, 0.5f, 1.0f, 1.0f}, 3);  // half-transparent white over blue
    ExpectPixel(5, 5, kBackground);
}

TEST_F(OffscreenRenderTest, TexturedSpriteShowsTheImageTheRightWayUp) {
    // 4 units are 80 pixels, so the sprite covers x 60 to 140 and y 160 to 240 and a texel fills a
    // 40 pixel quarter. The checks sample the middle of the quarters, where texture filtering
    // mixes in least of the neighbours; the wide tolerance takes up the rest.
    SpriteRenderer* sprite =
        Sprite(SpriteRenderer::Shape::Rectangle, {0.0f, 0.0f}, {4.0f, 4.0f}, kWhite);
    sprite->texture = "quad";
    Sprite(SpriteRenderer::Shape::Rectangle, {3.0f, -6.0f}, {1.0f, 1.0f}, kYellow)->texture =
        "missing";
    Render();
    ExpectPixel(80, 220, kRed, 40);  // top-left quarter
    ExpectPixel(120, 220, kGreen, 40);
    ExpectPixel(80, 180, kWhite, 40);
    ExpectPixel(120, 180, kBlack, 40);
    ExpectPixel(145, 200, kBackground);
    ExpectPixel(160, 80, kYellow);  // an unknown texture leaves a plain box in the sprite's colour
    EXPECT_TRUE(world.log().Contains("RENDER: cannot load texture"));
}

TEST_F(OffscreenRenderTest, WorldTextDrawsGlyphsAroundItsPosition) {
    SceneObject* object = world.Create("Label");
    object->transform().SetPosition({0.0f, 5.0f});
    auto* text = object->AddComponent<WorldText>();
    text->text = "MM";
    text->fontSize = 2.0f;  // 40 pixels
    text->color = kWhite;
    Render();
    // Centred on pixel (100, 300): ink in the box around it, none far to the side.
    const int ink = graphics.CountNear(40, 270, 120, 60, kWhite, 60);
    // The threshold asks for a solid amount of ink without depending on exact glyph shapes. The
    // three empty areas to the left, to the right and above catch text that is misplaced or too
    // large.
    EXPECT_GT(ink, 300);
    EXPECT_EQ(graphics.CountNear(0, 270, 30, 60, kWhite, 60), 0);
    EXPECT_EQ(graphics.CountNear(170, 270, 30, 60, kWhite, 60), 0);
    EXPECT_EQ(graphics.CountNear(40, 340, 120, 40, kWhite, 60), 0);
}

TEST_F(OffscreenRenderTest, FullScreenPassTakesItsParametersEveryFrameAndOverlaysStayOnTop) {
    Sprite(SpriteRenderer::Shape::Rectangle, {-2.0f, 5.0f}, {2.0f, 2.0f}, kRed);
    auto* pass = camera->sceneObject().AddComponent<CameraPass>();
    pass->shader = "swap";
    CornerOverlay overlay;
    // The overlay lives on this function's stack, so it has to be removed before the test ends.
    // The checks in between do not return early from the test, so the Remove at the end is
    // reached.
    ScreenOverlay::Add(overlay);

    struct Case {
        int mode;
        float amount;
        Color tint;
        Color atSprite;
        Color atBackground;
    };
    // In the last case an amount of 0.5 towards black halves the colours: red becomes (0.5, 0, 0)
    // and the blue background (0, 0, 0.5). With amount 1 the tint replaces everything, so sprite
    // and background both turn green.
    const Case cases[] = {
        {0, 0.0f, kBlack, kRed, kBackground},
        {1, 0.0f, kBlack, kBackground, kRed},  // red and blue swapped
        {1, 1.0f, kGreen, kGreen, kGreen},
        {0, 0.5f, kBlack, Color{0.5f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " amount " << c.amount);
        // The same pass object is changed between frames, so a value kept from the frame before
        // would fail the next case.
        pass->SetInt("_Mode", c.mode);
        pass->SetFloat("_Amount", c.amount);
        pass->SetColor("_Tint", c.tint);
        Render();
        ExpectPixel(60, 300, c.atSprite, 3);
        ExpectPixel(150, 50, c.atBackground, 3);
        ExpectPixel(20, 380, kWhite);  // the overlay is not run through the pass
        EXPECT_GT(graphics.CountNear(40, 360, 60, 40, kBlack, 40), 40);
    }
    // Four frames have been drawn by now; 1 shows that the count covers one frame and does not add
    // up.
    EXPECT_EQ(module->lastFrame().passes, 1);

    pass->shader = "does-not-exist";
    Render();
    // The pass still holds amount 0.5 towards black, which would give dark red. Full red therefore
    // proves that it did not run.
    ExpectPixel(60, 300, kRed);  // a missing shader skips the pass
    EXPECT_TRUE(world.log().Contains("RENDER: shader not found"));
    ScreenOverlay::Remove(overlay);
}

TEST_F(OffscreenRenderTest, ConsecutiveShapesShareADrawCallAndTextsTheirOwn) {
    for (int i = 0; i < 50; ++i) {
        // Five columns by ten rows, where i / 5 is meant as integer division: i = 12 gives column
        // 2, row 2 and position (0, -3). The orders 0 to 2 are mixed across the grid.
        Sprite(SpriteRenderer::Shape::RoundedRectangle,
               {static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 5.0f}, {0.5f, 0.5f},
               kRed, i % 3);
    }
    auto* text = world.Create("Label")->AddComponent<WorldText>();
    text->text = "Score 42";
    // Order 5 is above the shapes' orders, so the text is drawn after them and does not split
    // their batch.
    text->sortingOrder = 5;
    Render();
    // One call for the 50 shapes and one for the text.
    EXPECT_EQ(module->lastFrame().drawCalls, 2);
    EXPECT_EQ(module->lastFrame().renderers, 51);
}

}  // namespace
}  // namespace sky
