/*
 * Copies the game controller's level time into a UI text each frame, and leaves the text as it is
 * while either reference is missing.
 */
#include "ui/LevelTime.h"

#include "flow/GameController.h"
#include "platform/ui/UIText.h"
#include "ui/SecondsText.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelTime) {
    fields.Field("_text", &LevelTime::_text);
    fields.Field("_gameController", &LevelTime::_gameController);
}

void LevelTime::OnFrame() {
    if (!_text || !_gameController) return;
    _text->text = FormatSeconds(_gameController->GetLevelTime());
}

}  // namespace skystack
