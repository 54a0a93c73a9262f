/*
 * Switches the menu through its states and checks which layers the camera draws. The level
 * selection narrows the culling mask to the scenery, and the other states bring back the mask the
 * camera had before. The mask is read straight after SetState, with no frame between, so the
 * change has to happen inside that call.
 */
#include <gtest/gtest.h>

#include "flow/MenuState.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"
#include "ui/MenuBackdrop.h"

namespace skystack {
namespace {

TEST(MenuBackdropTest, TheMenusShowOnlyTheSceneryAndPlayShowsEverythingAgain) {
    using State = MenuState::State;
    // Leaves out one layer, so restoring the camera's own mask can be told apart from simply
    // showing all layers.
    constexpr int kPlayMask = ~(1 << 3);
    constexpr int kScenery = 1 << 4;
    struct Case {
        State state;
        int mask;
    };
    const Case cases[] = {
        {State::LevelSeletor, kScenery}, {State::InLevel, kPlayMask}, {State::Fail, kPlayMask},
        {State::LevelSeletor, kScenery}, {State::Success, kPlayMask}, {State::None, kPlayMask},
    };
    sky::test::TestWorld world;
    auto* menu = world.Create("Menu")->AddComponent<MenuState>();
    sky::SceneObject* cameraObject = world.Create("PlayCamera");
    auto* camera = cameraObject->AddComponent<sky::Camera>();
    camera->cullingMask = kPlayMask;
    auto* backdrop = cameraObject->AddComponent<MenuBackdrop>();
    backdrop->menuState = menu;
    backdrop->menuCullingMask = kScenery;
    menu->SetState(State::LevelSeletor);  // before its first frame, as at the scene's start
    world.Step();
    for (const Case& c : cases) {
        menu->SetState(c.state);
        EXPECT_EQ(camera->cullingMask, c.mask) << static_cast<int>(c.state);
    }
}

}  // namespace
}  // namespace skystack
