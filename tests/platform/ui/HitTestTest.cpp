/*
 * Checks which UI element lies under a screen point and which button receives a click. Tests build
 * canvases from images and buttons, schedule input events for coming frames, and step the world so
 * that the events take effect. ClickProbe writes the clicks it receives into g_clicks, a list
 * shared by the whole file and cleared before a test, so its order is the order of delivery. A
 * button accepts presses only from the frame after it appears, which is why tests call Show before
 * pressing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace sky {
namespace {

std::vector<std::string> g_clicks;

/// Records the clicks its object receives as "object:tag".
class ClickProbe : public Component {
    SKY_TYPE(ClickProbe)
  public:
    std::string tag = "probe";
    bool destroyObjectOnClick = false;

  protected:
    void OnPointerClick() override {
        g_clicks.push_back(sceneObject().name() + ":" + tag);
        // Destroys this probe along with its object, so it has to stay the last statement and the
        // name is recorded before it.
        if (destroyObjectOnClick) Engine::Current().DestroyImmediate(&sceneObject());
    }
};

SKY_DEFINE_TYPE(ClickProbe) { fields.Field("tag", &ClickProbe::tag); }

class HitTestTest : public ::testing::Test {
  protected:
    void SetUp() override { g_clicks.clear(); }

    /// A 200 x 200 image at `position` (reference units from the canvas centre).
    SceneObject* Image(SceneObject* parent, const std::string& name, Vector2 position = {}) {
        // A reference unit is half a pixel on this screen, so the image covers 100 x 100 pixels,
        // 50 to either side of its centre.
        SceneObject* o = ui.MakeElement(parent, name, position, {200, 200});
        o->AddComponent<UIImage>();
        return o;
    }
    /// An image with a button and a click probe.
    SceneObject* Button(SceneObject* parent, const std::string& name, Vector2 position = {}) {
        SceneObject* o = Image(parent, name, position);
        o->AddComponent<UIButton>();
        o->AddComponent<ClickProbe>();
        return o;
    }
    // Runs a frame first, so the layout includes the changes made since the last one. Returns an
    // empty string when nothing is hit.
    std::string HitAt(Vector2 screen) {
        ui.world.Step();
        const UIElement* hit = ui.ui->layout().HitTest(screen);
        return hit != nullptr ? hit->object->name() : "";
    }
    /// Runs a frame, so the buttons made so far have been on screen before the next press.
    void Show() { ui.world.Step(); }
    ScriptedInput& input() { return ui.world.input(); }
    // The frame that the coming Step will run. It stays the same until the world is stepped, so
    // next() + 1 is the frame after that.
    uint64_t next() { return input().nextFrame(); }

    test::UIWorld ui;
    const Vector2 centre{270, 480};  // the canvas centre on the 540 x 960 screen
};

TEST_F(HitTestTest, TopmostElementWins) {
    SceneObject* canvas = ui.MakeCanvas("Back", 0);
    SceneObject* parent = Image(canvas, "Parent");
    Image(parent, "Child");
    EXPECT_EQ(HitAt(centre), "Child");
    // Moved 50 units, or 25 pixels, to the right, its left edge is at x = 270 + 25 - 50 = 245. The
    // check at x = 230 misses it but still hits Child, which starts at 220.
    Image(canvas, "LaterSibling", {50, 0});
    EXPECT_EQ(HitAt(centre), "LaterSibling");
    EXPECT_EQ(HitAt(centre - Vector2{40, 0}), "Child");  // left of the sibling's edge

    SceneObject* front = ui.MakeCanvas("Front", 5);
    Image(front, "OnFront");
    SceneObject* middle = ui.MakeCanvas("Middle", 1);  // made later, sorted below Front
    Image(middle, "OnMiddle");
    EXPECT_EQ(HitAt(centre), "OnFront");
    front->SetActive(false);
    EXPECT_EQ(HitAt(centre), "OnMiddle");
}

TEST_F(HitTestTest, HiddenDisabledAndNonTargetElementsAreNotHit) {
    SceneObject* canvas = ui.MakeCanvas();
    Image(canvas, "Below");
    SceneObject* hiddenParent = Image(canvas, "HiddenParent");
    Image(hiddenParent, "InsideHidden");
    hiddenParent->SetActive(false);
    EXPECT_EQ(HitAt(centre), "Below");

    Image(canvas, "Disabled")->GetComponent<UIImage>()->SetEnabled(false);
    Image(canvas, "NotATarget")->GetComponent<UIImage>()->raycastTarget = false;
    SceneObject* plain = ui.MakeElement(canvas, "NoGraphic", {}, {200, 200});
    (void)plain;
    // The later elements cover the same place and would win over "Below" if they counted, so this
    // result rules them all out.
    EXPECT_EQ(HitAt(centre), "Below");
    EXPECT_EQ(HitAt({1, 1}), "");
}

TEST_F(HitTestTest, PressAndReleaseOverAButtonClicksEveryComponentOfItsObject) {
    SceneObject* canvas = ui.MakeCanvas();
    SceneObject* button = Button(canvas, "Play");
    button->AddComponent<ClickProbe>()->tag = "second";
    Show();
    // The press comes in the next frame and the release two frames later, so the first two steps
    // see only the button held down.
    input().Click(next(), centre, 2);
    ui.world.Step(2);
    EXPECT_TRUE(g_clicks.empty());  // not before the release
    ui.world.Step();
    // The probes are called in the order they were added to the object.
    EXPECT_EQ(g_clicks, (std::vector<std::string>{"Play:probe", "Play:second"}));
}

TEST_F(HitTestTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* name;
        Vector2 press;
        Vector2 release;
        size_t clicks;
    };
    const Vector2 outside{10, 10};
    // 200 pixels are the 400 reference units by which button B is moved up.
    const Vector2 other = centre + Vector2{0, 200};  // over the second button
    const Case cases[] = {
        {"press and release over it", centre, centre + Vector2{40, 40}, 1},
        {"release outside", centre, outside, 0},
        {"press outside", outside, centre, 0},
        {"release over another button", centre, other, 0},
    };
    SceneObject* canvas = ui.MakeCanvas();
    Button(canvas, "A");
    Button(canvas, "B", {0, 400});
    Show();
    for (const Case& c : cases) {
        g_clicks.clear();
        // Press in the next frame, release in the one after. The pointer move is queued before the
        // button event of its frame, so the press or release happens at the new place. Step(2)
        // runs both frames, and the release leaves nothing held for the next case.
        input().At(next(), InputEvent::PointerMove(c.press)).At(next(), InputEvent::ButtonDown(0));
        input()
            .At(next() + 1, InputEvent::PointerMove(c.release))
            .At(next() + 1, InputEvent::ButtonUp(0));
        ui.world.Step(2);
        EXPECT_EQ(g_clicks.size(), c.clicks) << c.name;
    }
}

TEST_F(HitTestTest, PointerMayLeaveAndComeBackBeforeTheRelease) {
    SceneObject* button = Button(ui.MakeCanvas(), "A");
    Show();
    // Press in frame n and release in n + 3. The moves queued below take the pointer away in n + 1
    // and back in n + 2.
    input().Click(next(), centre, 3);
    input().At(next() + 1, InputEvent::PointerMove({5, 5}));
    input().At(next() + 2, InputEvent::PointerMove(centre));
    ui.world.Step(2);
    // The press is still held, but with the pointer elsewhere no button is reported.
    EXPECT_EQ(ui.ui->pointer().pressedButtonUnderPointer(), nullptr);
    ui.world.Step();
    EXPECT_EQ(ui.ui->pointer().pressedButtonUnderPointer(), button->GetComponent<UIButton>());
    ui.world.Step();
    EXPECT_EQ(g_clicks.size(), 1u);
}

TEST_F(HitTestTest, TapInOneFrameAndATouchClick) {
    SceneObject* canvas = ui.MakeCanvas();
    Button(canvas, "A");
    Show();
    // A hold of 0 frames puts press and release into one frame, so a single step completes the
    // click.
    input().Click(next(), centre, 0);
    ui.world.Step();
    EXPECT_EQ(g_clicks.size(), 1u);
    // A touch that drifts 5 pixels stays within the button's 50 pixel reach and still counts as a
    // click.
    input().Swipe(next(), 0, centre, centre + Vector2{5, 5}, 2);
    ui.world.Step(3);
    EXPECT_EQ(g_clicks.size(), 2u);
}

TEST_F(HitTestTest, ClickOnATextInsideAButtonReachesTheButton) {
    SceneObject* button = Button(ui.MakeCanvas(), "A");
    ui.MakeElement(button, "Label", {}, {150, 60})->AddComponent<UIText>()->text = "Play";
    Show();
    input().Click(next(), centre);
    ui.world.Step();
    EXPECT_EQ(g_clicks, (std::vector<std::string>{"A:probe"}));
}

TEST_F(HitTestTest, ButtonThatIsNotInteractableBlocksButDoesNotClick) {
    SceneObject* canvas = ui.MakeCanvas();
    SceneObject* under = Button(canvas, "Under");
    SceneObject* over = Button(canvas, "Over");
    over->GetComponent<UIButton>()->interactable = false;
    input().Click(next(), centre);
    ui.world.Step();
    EXPECT_TRUE(g_clicks.empty());
    EXPECT_EQ(over->GetComponent<UIImage>()->tint(), over->GetComponent<UIButton>()->disabledTint);
    (void)under;
    over->SetActive(false);
    // Under has been on screen since the first step, so it may take this press as soon as Over is
    // hidden.
    input().Click(next(), centre);
    ui.world.Step();
    EXPECT_EQ(g_clicks, (std::vector<std::string>{"Under:probe"}));
}

TEST_F(HitTestTest, ClickThatDestroysItsButtonIsSafe) {
    SceneObject* canvas = ui.MakeCanvas();
    SceneObject* button = Button(canvas, "Close");
    button->GetComponent<ClickProbe>()->destroyObjectOnClick = true;
    // Added after the probe that destroys the object, so its click would come second. The expected
    // list has no "Close:after": delivery stops once the object is gone.
    button->AddComponent<ClickProbe>()->tag = "after";
    // Turns false when the object is destroyed, while the raw button pointer must not be used
    // after the click.
    Ref<SceneObject> ref = button;
    Show();
    input().Click(next(), centre);
    ui.world.Step(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_clicks, (std::vector<std::string>{"Close:probe"}));
}

TEST_F(HitTestTest, AButtonTakesPressesOnlyFromTheFrameAfterItAppears) {
    struct Case {
        const char* name;
        int framesShownBeforePress;
        bool tapInOneFrame;
        size_t clicks;
    };
    // In the first case the release comes a frame after the card appeared and still gives no
    // click: the frame of the press decides.
    const Case cases[] = {
        {"pressed in the frame it appears", 0, false, 0},
        {"tapped in the frame it appears", 0, true, 0},
        {"pressed a frame later", 1, false, 1},
        {"tapped a frame later", 1, true, 1},
    };
    SceneObject* canvas = ui.MakeCanvas();
    for (const Case& c : cases) {
        g_clicks.clear();
        SceneObject* card = Button(canvas, "Card");
        // Hidden before a frame has run, so the card has not been on screen until it is activated
        // below.
        card->SetActive(false);
        Show();
        card->SetActive(true);
        // Step(0) runs no frame, so the press then falls into the very frame in which the card
        // appears.
        ui.world.Step(c.framesShownBeforePress);
        input().Click(next(), centre, c.tapInOneFrame ? 0 : 1);
        ui.world.Step(2);
        EXPECT_EQ(g_clicks.size(), c.clicks) << c.name;
        // Removes the card so that the next case starts with an empty canvas.
        Engine::Current().DestroyImmediate(card);
    }
}

TEST(UIModuleTest, InputModuleAddedAfterTheUIIsReportedOnce) {
    test::TestWorld world;
    world.engine().AddModule(std::make_unique<UIModule>());
    // Called for its effect: the input module joins the engine here, after the UI module.
    world.input();
    // Three frames with one warning show that the wrong order is reported once and not in every
    // frame.
    world.Step(3);
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "UI: the input module runs after"), 1);
}

}  // namespace
}  // namespace sky
