#include "ui/OverlayWin.h"

#include "flow/GameController.h"
#include "platform/core/Engine.h"

namespace skystack {

SKY_DEFINE_TYPE(OverlayWin) {}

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
