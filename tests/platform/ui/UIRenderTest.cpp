#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UIText.h"
#include "support/OffscreenGraphics.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A 200 x 400 screen and a canvas of the same reference size: one unit is one pixel, and
// the canvas centre is pixel (100, 200).
constexpr int kWidth = 200;
constexpr int kHeight = 400;
const Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class UIRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!graphics.Open(kWidth, kHeight, why)) GTEST_SKIP() << "no GL ES 2 context: " << why;
        world.input();
        world.engine().AddModule(std::make_unique<UIModule>());
        ASSERT_NE(graphics.Install(world.engine(), world.dataDir()), nullptr);
        world.CreateMainCamera()->backgroundColor = kBackground;
        canvas = world.Create("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    }

    template <class Graphic>
    Graphic* Element(SceneObject* parent, Vector2 position, Vector2 size, const Color& color) {
        SceneObject* object = world.Create("Element", parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        auto* graphic = object->AddComponent<Graphic>();
        graphic->color = color;
        return graphic;
    }

    void Render() {
        world.Step();
        ASSERT_TRUE(graphics.Capture());
    }
    void ExpectPixel(int x, int y, const Color& color, int tolerance = 6) {
        const auto p = graphics.At(x, y);
        EXPECT_EQ(graphics.CountNear(x, y, 1, 1, color, tolerance), 1)
            << "pixel " << x << ", " << y << " is " << p.r << " " << p.g << " " << p.b;
    }

    test::OffscreenGraphics graphics;  // outlives the world and its GL objects
    test::TestWorld world;
    SceneObject* canvas = nullptr;
};

TEST_F(UIRenderTest, ButtonWithItsLabelFillsAndHiddenElementsDrawWhereLaidOut) {
    UIImage* button = Element<UIImage>(canvas, {0, 80}, {100, 60}, kRed);  // x 50..150, y 250..310
    button->sceneObject().AddComponent<UIButton>();
    UIText* label = Element<UIText>(&button->sceneObject(), {0, 0}, {100, 60}, kBlack);
    label->text = "OK";
    label->fontSize = 40.0f;
    UIImage* bar = Element<UIImage>(canvas, {0, -100}, {100, 20}, kGreen);  // x 50..150, y 90..110
    bar->fillAmount = 0.5f;
    UIImage* dot = Element<UIImage>(canvas, {0, -150}, {40, 40}, kGreen);  // x 80..120, y 30..70
    dot->shape = UIImage::Shape::Circle;
    UIImage* hidden = Element<UIImage>(canvas, {0, 0}, {40, 40}, kGreen);
    hidden->sceneObject().SetActive(false);
    Render();

    ExpectPixel(55, 255, kRed);         // the button's corner, away from the label
    ExpectPixel(45, 280, kBackground);  // left of it
    EXPECT_GT(graphics.CountNear(60, 260, 80, 40, kBlack, 60), 40);  // the label's ink
    ExpectPixel(60, 100, kGreen);                                    // the filled half of the bar
    ExpectPixel(140, 100, kBackground);                              // the empty half
    ExpectPixel(100, 50, kGreen);                                    // the circle's centre
    ExpectPixel(82, 32, kBackground);    // inside its box, outside the circle
    ExpectPixel(100, 200, kBackground);  // the hidden element

    world.input().At(world.input().nextFrame(), InputEvent::PointerMove({55, 255}));
    world.input().At(world.input().nextFrame(), InputEvent::ButtonDown(0));
    Render();
    ExpectPixel(55, 255, Color{0.78f, 0.0f, 0.0f, 1.0f});  // pressed: tinted darker
}

}  // namespace
}  // namespace sky
