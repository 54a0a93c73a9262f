/*
 * Fills the win card from its authored game controller, while the button operations look one up at
 * each call. ShowResult runs on enabling, so the controller must hold the attempt's time and
 * record flag before the card is activated.
 */
#include "ui/OverlayWin.h"

#include "flow/GameController.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"
#include "ui/SecondsText.h"

namespace skystack {

SKY_DEFINE_TYPE(OverlayWin) {
    fields.Field("_gameController", &OverlayWin::_gameController);
    fields.Field("_time", &OverlayWin::_time);
    fields.Field("_newBest", &OverlayWin::_newBest);
}

void OverlayWin::ShowResult() {
    const GameController* controller = _gameController.Get();
    if (controller == nullptr) return;
    if (_time) _time->text = "TIME " + FormatSeconds(controller->GetLevelTime());
    // Set both ways, so a mark left from an earlier record is hidden again.
    if (_newBest) _newBest->SetActive(controller->IsNewBest());
}

void OverlayWin::Retry() {
    if (auto* controller = sky::Find<GameController>()) controller->Retry();
}

void OverlayWin::Next() {
    if (auto* controller = sky::Find<GameController>()) controller->GotoNextLevel();
}

void OverlayWin::Back() {
    if (auto* controller = sky::Find<GameController>()) controller->GotoLevelSelector();
}

}  // namespace skystack
