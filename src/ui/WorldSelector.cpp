/*
 * Builds a button per world under its own object and raises OnSelect with the world whose button
 * was clicked. The buttons are pushed in the order of the world list, so a button's index in
 * _buttons is also its world's index.
 */
#include "ui/WorldSelector.h"

#include "levels/WorldDataCollection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/ButtonList.h"
#include "ui/WorldButton.h"

namespace skystack {

SKY_DEFINE_TYPE(WorldSelector) {
    fields.Field("_worlds", &WorldSelector::_worlds);
    fields.Field("_button", &WorldSelector::_button);
}

void WorldSelector::OnEnable() { BuildMenu(); }

// Replaces the menu built on enabling; BuildMenu clears the old buttons first, so none is listed
// twice.
void WorldSelector::OnFirstFrame() { BuildMenu(); }

void WorldSelector::OnDestroy() { DestroyButtons(); }

void WorldSelector::BuildMenu() {
    DestroyButtons();
    if (!_worlds || !_button) {
        sky::Log::Error("UI: " + sceneObject().Path() + " needs _worlds and _button to build");
        return;
    }
    _buttons.emplace();
    for (const sky::Ref<WorldData>& world : _worlds->GetWorlds()) {
        WorldButton* button = CloneButtonUnder(*_button, sceneObject());
        // Stopping keeps the buttons made so far aligned with the list; going on would shift the
        // later indexes.
        if (button == nullptr) break;
        // A missing world still takes a button, for the same alignment.
        if (world) button->SetWorld(*world);
        _buttons->push_back(button);
        button->OnClick.Subscribe(this, &WorldSelector::OnWorldClick);
    }
}

void WorldSelector::DestroyButtons() {
    DestroyButtonList(_buttons, this, &WorldSelector::OnWorldClick);
}

void WorldSelector::OnWorldClick(MenuButton& button) {
    const int index = IndexOfButton(_buttons, button);
    if (!_worlds || index < 0 || index >= _worlds->GetNumberOfWorlds()) {
        sky::Log::Error("UI: WorldSelector.OnWorldClick(); the clicked button is not in the menu");
        return;
    }
    OnSelect.Raise(_worlds->GetWorlds()[index].Get());
}

}  // namespace skystack
