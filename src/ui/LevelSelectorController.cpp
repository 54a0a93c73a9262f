/*
 * Routes events between the two menus and the game controller. A chosen world goes to the level
 * selector, which then replaces the world menu; a chosen level goes to the game controller; back
 * returns to the world menu. The subscriptions made in the first frame are held until this
 * component is destroyed, whichever menu is active.
 */
#include "ui/LevelSelectorController.h"

#include "flow/GameController.h"
#include "levels/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/AssetName.h"
#include "ui/LevelSelector.h"
#include "ui/WorldSelector.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelSelectorController) {
    fields.Field("_worldSelector", &LevelSelectorController::_worldSelector);
    fields.Field("_levelSelector", &LevelSelectorController::_levelSelector);
}

void LevelSelectorController::OnFirstFrame() {
    if (!_worldSelector || !_levelSelector) {
        sky::Log::Error("UI: " + sceneObject().Path() +
                        " needs _worldSelector and _levelSelector; the menus will not switch");
        return;
    }
    // Sets the starting view whatever the authored active states of the two menus were.
    OpenWorldSelector();
    _worldSelector->OnSelect.Subscribe(this, &LevelSelectorController::OnWorldSelect);
    _levelSelector->OnSelect.Subscribe(this, &LevelSelectorController::OnLevelSelect);
    _levelSelector->OnBack.Subscribe(this, &LevelSelectorController::OnLevelSelectorBack);
}

void LevelSelectorController::OnDestroy() {
    // Each menu is checked on its own, since either reference may be empty here.
    if (_worldSelector) {
        _worldSelector->OnSelect.Unsubscribe(this, &LevelSelectorController::OnWorldSelect);
    }
    if (_levelSelector) {
        _levelSelector->OnSelect.Unsubscribe(this, &LevelSelectorController::OnLevelSelect);
        _levelSelector->OnBack.Unsubscribe(this, &LevelSelectorController::OnLevelSelectorBack);
    }
}

void LevelSelectorController::OpenWorldSelector() {
    if (_levelSelector) _levelSelector->sceneObject().SetActive(false);
    if (_worldSelector) _worldSelector->sceneObject().SetActive(true);
}

void LevelSelectorController::OpenLevelSelector() {
    if (_levelSelector) _levelSelector->sceneObject().SetActive(true);
    if (_worldSelector) _worldSelector->sceneObject().SetActive(false);
}

void LevelSelectorController::OnWorldSelect(WorldData* data) {
    // The world is set before the menu is activated, so the build in its OnEnable reads the new
    // world and not the one shown before.
    if (_levelSelector) _levelSelector->SetWorld(data);
    OpenLevelSelector();
}

void LevelSelectorController::OnLevelSelect(LevelData* data) {
    sky::Log::Info("data.name : " + (data ? AssetName(*data) : std::string()));
    // The controller is looked up at the click; without one the choice is only logged.
    if (auto* controller = sky::Find<GameController>()) controller->LoadLevel(data);
}

void LevelSelectorController::OnLevelSelectorBack() { OpenWorldSelector(); }

}  // namespace skystack
