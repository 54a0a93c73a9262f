/*
 * Writes the loaded level's fastest time into a text when play starts and after each win. Both
 * routes end in UpdateText, which reads the time from the level, as the win event brings none.
 */
#include "ui/BestLevelTime.h"

#include "flow/GameController.h"
#include "levels/LevelData.h"
#include "platform/core/Compat.h"
#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "ui/SecondsText.h"

namespace skystack {

namespace {
/// The shortest text that reads back as `value` ("12.5", "0").
std::string PlainNumber(float value) {
    char buffer[32] = {};
    const auto result = sky::compat::ToChars(buffer, buffer + sizeof(buffer), value);
    // The end comes from result.ptr, so the text does not rely on a terminating zero.
    return std::string(buffer, result.ptr);
}
}  // namespace

SKY_DEFINE_TYPE(BestLevelTime) {
    fields.Inherit<PlayStateScript>();
    fields.Field("_text", &BestLevelTime::_text);
    fields.Field("_gameController", &BestLevelTime::_gameController);
}

void BestLevelTime::OnPlayScriptFirstFrame() {
    // A new record shows at once only if the level has stored it before Won is raised.
    if (_gameController) _gameController->Won.Subscribe(this, &BestLevelTime::UpdateText);
}

void BestLevelTime::OnPlayScriptDestroy() {
    if (_gameController) _gameController->Won.Unsubscribe(this, &BestLevelTime::UpdateText);
}

void BestLevelTime::StartPlaying() { UpdateText(); }

void BestLevelTime::UpdateText() {
    if (!_gameController) return;
    const LevelData* level = _gameController->LoadedLevelData();
    if (level == nullptr) return;
    const float best = level->FastestTime();
    sky::Log::Info("highscore : " + PlainNumber(best));
    // Zero stands for no finish yet and shows as a dash, though the log line above still prints 0.
    if (_text) _text->text = best > 0.0f ? FormatSeconds(best) : "-";
}

}  // namespace skystack
