/*
 * Passes the fail overlay's choices to whichever game controller is found at the click, holding no
 * reference of its own.
 */
#include "ui/OverlayFail.h"

#include "flow/GameController.h"
#include "platform/core/Engine.h"

namespace skystack {

SKY_DEFINE_TYPE(OverlayFail) {}

void OverlayFail::Retry() {
    if (auto* controller = sky::Find<GameController>()) controller->Retry();
}

void OverlayFail::Back() {
    if (auto* controller = sky::Find<GameController>()) controller->GotoLevelSelector();
}

}  // namespace skystack
