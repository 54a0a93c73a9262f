/*
 * Builds one world's menu of level buttons and turns a click back into a level. A build walks the
 * world's levels in order and pushes one button at a time, so a button's position in _buttons is
 * its level's index, which the click handler relies on. Each build first tears down the last one,
 * so handlers are not connected twice.
 */
#include "ui/LevelSelector.h"

#include <string>

#include "levels/WorldData.h"
#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "ui/AssetName.h"
#include "ui/ButtonList.h"
#include "ui/LevelButton.h"
#include "ui/SecondsText.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelSelector) {
    fields.Field("_text", &LevelSelector::_text);
    fields.Field("_button", &LevelSelector::_button);
    fields.Field("_buttonContainer", &LevelSelector::_buttonContainer);
    fields.Field("_backButton", &LevelSelector::_backButton);
}

void LevelSelector::OnEnable() { BuildMenu(); }

void LevelSelector::OnDestroy() { DestroyButtons(); }

// May be called while the menu is still hidden, when captions cannot be written; the build in
// OnEnable then writes them.
void LevelSelector::SetWorld(WorldData* data) {
    _data = data;
    sky::Log::Info("_data : " + (data ? AssetName(*data) + " (WorldData)" : std::string()));
    BuildMenu();
}

void LevelSelector::BuildMenu() {
    DestroyButtons();
    SetTimeText("");
    if (!_data) return;
    // Checked before _buttons is set, so a failed build leaves it absent and DestroyButtons has no
    // back button to disconnect.
    if (!_button || !_buttonContainer || !_backButton) {
        sky::Log::Error("UI: " + sceneObject().Path() +
                        " needs _button, _buttonContainer and _backButton to build");
        return;
    }
    UpdateTime();
    _buttons.emplace();
    int number = 1;
    for (const sky::Ref<LevelData>& level : _data->GetLevels()) {
        LevelButton* button = CloneButtonUnder(*_button, *_buttonContainer);
        if (button == nullptr) break;
        button->SetText(std::to_string(number));
        // A missing level keeps its numbered button, as skipping it would shift the index of those
        // after it.
        if (level) button->SetLevel(*level);
        _buttons->push_back(button);
        button->OnClick.Subscribe(this, &LevelSelector::OnLevelClick);
        ++number;
    }
    _backButton->OnClick.Subscribe(this, &LevelSelector::OnBackClick);
}

void LevelSelector::DestroyButtons() {
    if (!_buttons) return;
    if (_backButton) _backButton->OnClick.Unsubscribe(this, &LevelSelector::OnBackClick);
    DestroyButtonList(_buttons, this, &LevelSelector::OnLevelClick);
}

void LevelSelector::UpdateTime() {
    if (!_data) return;
    const float total = _data->GetAccTime();
    // A total of 0 leaves the text empty; 12.5 shows as "12.50s".
    SetTimeText(total > 0.0f ? FormatSeconds(total) : "");
}

void LevelSelector::OnLevelClick(MenuButton& button) {
    const int index = IndexOfButton(_buttons, button);
    if (!_data || index < 0 || index >= _data->GetNumberOfLevels()) {
        sky::Log::Error("UI: LevelSelector.OnLevelClick(); the clicked button is not in the menu");
        return;
    }
    // The index counts from 0 and the caption from 1: button 3 gives index 2.
    LevelData* level = _data->GetLevels()[index].Get();
    if (level == nullptr) {
        // Loading nothing would start a random level in place of the missing one.
        sky::Log::Error("UI: level " + std::to_string(index + 1) + " of world " +
                        AssetName(*_data) + " is missing");
        return;
    }
    OnSelect.Raise(level);
}

void LevelSelector::OnBackClick(MenuButton& /*button*/) { OnBack.Raise(); }

void LevelSelector::SetTimeText(const std::string& text) {
    if (_text) _text->text = text;
}

}  // namespace skystack
