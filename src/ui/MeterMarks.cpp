/*
 * Places percentage marks between the start height and the finish line each time play starts.
 * _marks holds what the last start created, so the next one, or this script's destruction, can
 * remove it.
 */
#include "ui/MeterMarks.h"

#include <string>

#include "flow/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/Mark.h"

namespace skystack {

namespace {
constexpr int kMarkCount = 3;
constexpr int kPercentStep = 25;
}  // namespace

SKY_DEFINE_TYPE(MeterMarks) {
    fields.Inherit<PlayStateScript>();
    fields.Field("_percentMark", &MeterMarks::_percentMark);
    fields.Field("_debugMark", &MeterMarks::_debugMark);
    fields.Field("_gameController", &MeterMarks::_gameController);
}

void MeterMarks::StartPlaying() { CreateMarks(); }

void MeterMarks::OnPlayScriptDestroy() { ClearMarks(); }

void MeterMarks::CreateMarks() {
    ClearMarks();
    if (!_percentMark || !_gameController) {
        sky::Log::Error("UI: " + sceneObject().Path() + " needs _percentMark and _gameController");
        return;
    }
    const float distance = _gameController->GetDistToFinishLine();
    const float startHeight = _gameController->GetStartY();
    for (int i = 1; i <= kMarkCount; ++i) {
        Mark* mark = sky::Engine::Current().Instantiate(*_percentMark);
        // Marks made before a failed clone stay in _marks and are cleared with the next start.
        if (mark == nullptr) return;
        // The product is cast before dividing, as integer division would give 0 for each mark.
        // With a start height of 2 and a distance of 40, i = 2 gives 0.5 and a height of 22.
        const float fraction = static_cast<float>(kPercentStep * i) / 100.0f;
        mark->transform().SetPosition({0.0f, startHeight + distance * fraction, 0.0f});
        mark->SetText(std::to_string(kPercentStep * i) + "%");
        mark->sceneObject().SetActive(true);
        _marks.push_back(&mark->sceneObject());
    }
}

void MeterMarks::ClearMarks() {
    for (const sky::Ref<sky::SceneObject>& mark : _marks) {
        if (mark) sky::Destroy(mark.Get());
    }
    _marks.clear();
}

}  // namespace skystack
