/*
 * Checks how input is routed during play, with scripted clicks and keys on a bundled level: a
 * press on a button must not also drop a block, and Escape acts according to the menu state it
 * meets.
 */
#include <gtest/gtest.h>

#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "sound/SoundMute.h"
#include "support/GameWorld.h"
#include "tower/Dropper.h"

namespace skystack {
namespace {

using Menu = MenuState::State;

TEST(PlayInputTest, APressOnAButtonDuringPlayDropsNothing) {
    test::GameWorld game;
    ASSERT_TRUE(game.Play("Meadow_1"));
    game.world.Step();
    const auto* mute = sky::Find<MuteButton>();
    ASSERT_NE(mute, nullptr);
    const sky::Vector2 onButton = mute->GetComponent<sky::RectTransform>()->screenRect().center();
    const Dropper* dropper = sky::Find<Dropper>();
    const int before = dropper->DroppedCount();
    sky::ScriptedInput& input = game.world.input();

    // Thirty steps cover the 20-frame hold and some frames after its release, so a late drop would
    // be counted too.
    input.Click(input.nextFrame(), onButton, 20);  // held well past the repeat time
    game.world.Step(30);
    EXPECT_EQ(dropper->DroppedCount(), before);

    // The same count now rises by exactly one, which shows that the dropper was working while the
    // button press was ignored.
    input.Click(input.nextFrame(), {onButton.x - 200.0f, 500.0f}, 2);
    game.world.Step(4);
    EXPECT_EQ(dropper->DroppedCount(), before + 1) << "a tap on the world still drops";
}

TEST(PlayInputTest, EscapeOrBackLeavesAResultCardForTheLevelMenuAndPausesPlay) {
    struct Case {
        const char* name;
        bool died;
        Menu menu;
        bool paused;
    };
    const Case cases[] = {{"while playing", false, Menu::InLevel, true},
                          {"on the fail card", true, Menu::LevelSeletor, false}};
    for (const Case& c : cases) {
        test::GameWorld game;
        ASSERT_TRUE(game.Play("Meadow_1"));
        game.world.Step();
        // Reaches the fail card directly, with no need to play until a death.
        if (c.died) game.controller->TouchedDanger();
        sky::ScriptedInput& input = game.world.input();
        input.PressKey(input.nextFrame(), sky::Key::Escape, 1);
        game.world.Step(2);
        EXPECT_EQ(game.menu->GetState(), c.menu) << c.name;
        // A zero time scale is the sign of a pause: Escape during play keeps InLevel but stops
        // time, while on the fail card it changes the menu and time runs on.
        EXPECT_EQ(sky::Time::timeScale() == 0.0f, c.paused) << c.name;
    }
}

}  // namespace
}  // namespace skystack
