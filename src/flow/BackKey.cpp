/*
 * Polls the key each frame and looks up the menu and the controller only when it went down. The
 * menu's state then picks the way back, and in other states the press is ignored here.
 */
#include "flow/BackKey.h"

#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "ui/BackToTitle.h"

namespace skystack {

SKY_DEFINE_TYPE(BackKey) {}

bool BackKey::Pressed() { return sky::Input::GetKeyDown(sky::Key::Escape); }

void BackKey::OnFrame() {
    if (!Pressed()) return;
    const MenuState* menu = sky::Find<MenuState>();
    GameController* controller = sky::Find<GameController>();
    if (menu == nullptr || controller == nullptr) return;
    using State = MenuState::State;
    // Read once, so a state changed by GoBack cannot also match the second test within the same
    // press.
    const State state = menu->GetState();
    if (state == State::Success || state == State::Fail) GoBack(*controller);
    if (state == State::LevelSeletor) {
        if (BackToTitle* title = sky::Find<BackToTitle>()) title->Back();
    }
}

void BackKey::GoBack(GameController& controller) { controller.GotoLevelSelector(); }

}  // namespace skystack
