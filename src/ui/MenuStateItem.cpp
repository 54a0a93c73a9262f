/*
 * Shows or hides its object by comparing the menu state with its own states, once in the first
 * frame and then on each change. The subscription is held until destruction and is not dropped on
 * hiding, so a hidden item can show itself again.
 */
#include "ui/MenuStateItem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(MenuStateItem) {
    fields.Field("menuState", &MenuStateItem::menuState);
    fields.Enum("showOnState", &MenuStateItem::showOnState, MenuState::StateNames());
    fields.EnumList("_showOnStates", &MenuStateItem::_showOnStates, MenuState::StateNames());
}

void MenuStateItem::OnFirstFrame() {
    // Hidden before the check, so an item without a menuState stays out of sight.
    sceneObject().SetActive(false);
    if (!menuState) {
        sky::Log::Error("UI: " + sceneObject().Path() + " has no menuState; it stays hidden");
        return;
    }
    OnStateChange();
    menuState->Changed.Subscribe(this, &MenuStateItem::OnStateChange);
}

void MenuStateItem::OnDestroy() {
    if (menuState) menuState->Changed.Unsubscribe(this, &MenuStateItem::OnStateChange);
}

void MenuStateItem::OnStateChange() {
    if (!menuState) return;
    // Show runs again on a change between two matching states, so overrides must bear repeated
    // calls.
    if (ShowsOn(menuState->GetState())) {
        Show();
    } else {
        Hide();
    }
}

// showOnState counts even when _showOnStates is filled.
bool MenuStateItem::ShowsOn(MenuState::State state) const {
    return state == showOnState ||
           std::find(_showOnStates.begin(), _showOnStates.end(), state) != _showOnStates.end();
}

void MenuStateItem::Show() { sceneObject().SetActive(true); }

void MenuStateItem::Hide() { sceneObject().SetActive(false); }

}  // namespace skystack
