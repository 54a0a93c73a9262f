/*
 * Runs the game scene at several window sizes and checks that buttons, shrinking texts and the
 * play column fit. Each parameter is one screen size, and the single test walks from the world
 * menu through play and the fail card to the win card, making the same check at each stop. The
 * order matters, since each stop is reached by playing on from the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/Character.h"
#include "flow/FinishLine.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UIText.h"
#include "support/GameWorld.h"

namespace skystack {
namespace {

/// What a player sees of the game scene at one screen size.
class ScreenFitTest : public ::testing::TestWithParam<sky::Vector2> {
  protected:
    // The screen size is static and would outlive the test, so it is reset for the tests that
    // follow.
    ~ScreenFitTest() override { sky::Screen::Reset(); }

    /// Every button lies on the screen, every shrinking text fits its element, and the play
    /// camera shows the whole column.
    void ExpectEverythingFits(const std::string& what) {
        const sky::Vector2 screen = GetParam();
        const std::string where = what + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                                  std::to_string(static_cast<int>(screen.y));
        const auto* ui = game.world.engine().GetModule<sky::UIModule>();
        ASSERT_NE(ui, nullptr);
        int buttons = 0;
        for (const sky::UIElement& element : ui->layout().elements()) {
            const sky::Rect& r = element.screenRect;
            const std::string name = element.object->Path();
            if (element.object->GetComponent<sky::UIButton>() != nullptr) {
                ++buttons;
                // Half a unit of slack on each side absorbs rounding: on a 540 wide screen a right
                // edge at 540.5 still passes.
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.x + 0.5f &&
                            r.yMax() <= screen.y + 0.5f)
                    << name << " leaves the screen " << where;
            }
            const auto* text = element.object->GetComponent<sky::UIText>();
            // Texts that do not shrink are left out, as nothing promises that they keep to their
            // element.
            if (text != nullptr && text->shrinkToFit && !text->text.empty()) {
                const float width = sky::TextLayout::Measure(text->text, text->StyleIn(element)).x;
                EXPECT_LE(width, r.width + 0.5f) << name << " \"" << text->text << "\" " << where;
            }
        }
        // Without this an empty layout would pass, since the loop would have nothing to check.
        EXPECT_GT(buttons, 0) << where;
        const sky::Camera* camera = sky::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The orthographic size is half the visible height, and times the aspect it is half the
        // width. The view must therefore span at least 10.8 by 19.2 units. At 540x960 the aspect
        // is 0.5625 and a size of 9.6 gives exactly 5.4; at 320x1000 the width decides and the
        // size must reach 16.875.
        EXPECT_GE(camera->orthographicSize * camera->aspect(), 5.4f - 1e-3f) << where;
        EXPECT_GE(camera->orthographicSize, 9.6f - 1e-3f) << where;
    }
    /// Resizes the window as a player would, after the first frame, and lets it refit.
    void Resize() {
        sky::Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        game.world.Step();
    }

    test::GameWorld game;
};

TEST_P(ScreenFitTest, MenusHudAndResultCardsFitAfterAResize) {
    Resize();
    ExpectEverythingFits("the world menu");

    ASSERT_TRUE(game.Play("Meadow_1"));
    game.world.Step();
    // The longest time the HUD must show, in the time and best pills.
    int times = 0;
    for (auto* text : sky::FindAll<sky::UIText>()) {
        const sky::SceneObject& object = text->sceneObject();
        const bool inHud = object.parent() != nullptr && object.parent()->name() == "HUD";
        if (inHud && (object.name() == "Time" || object.name() == "Best")) {
            text->text = "9999.99s";
            ++times;
        }
    }
    // Fails if an object is renamed or moved out of the HUD, which would leave the check below
    // with short times. No step runs in between, so the texts written above are the ones measured.
    EXPECT_EQ(times, 2);
    ExpectEverythingFits("play with the longest times");

    game.controller->TouchedDanger();
    game.world.Step(2);
    ASSERT_EQ(game.menu->GetState(), MenuState::State::Fail);
    ExpectEverythingFits("the fail card");

    game.controller->Retry();
    const auto* finish = sky::Find<FinishLine>();
    ASSERT_NE(finish, nullptr);
    // Puts the character just above the finish line, so the level is won without climbing to it.
    sky::Find<Character>()->transform().SetPosition(finish->transform().position() +
                                                    sky::Vector3{0.0f, 1.0f, 0.0f});
    game.StepUntilResult(1.0f);
    ASSERT_EQ(game.menu->GetState(), MenuState::State::Success);
    ExpectEverythingFits("the win card");
}

// Test names may not contain a dot, so the sizes are cut to whole numbers, giving names such as
// 540x960.
std::string ScreenName(const ::testing::TestParamInfo<sky::Vector2>& info) {
    return std::to_string(static_cast<int>(info.param.x)) + "x" +
           std::to_string(static_cast<int>(info.param.y));
}

// The sizes lie on both sides of the 0.5625 aspect: the narrower ones test the width of the
// column, the wider ones its height.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values(sky::Vector2{540, 960}, sky::Vector2{1000, 600},
                                           sky::Vector2{400, 900}, sky::Vector2{2560, 1080},
                                           sky::Vector2{320, 1000}),
                         ScreenName);

}  // namespace
}  // namespace skystack
