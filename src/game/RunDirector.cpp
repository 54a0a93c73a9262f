#include "game/RunDirector.h"

#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/RandomLevel.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/content/DataAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tower/Dropper.h"

namespace skystack {

SKY_DEFINE_TYPE(RunDirector) {}

void RunDirector::OnFirstFrame() {
    _controller = sky::Find<GameController>();
    _menu = sky::Find<MenuState>();
    _dropper = sky::Find<Dropper>();
    if (_options != nullptr && _options->StartsLevel()) StartRoutine(StartRequestedLevel());
}

sky::Routine RunDirector::StartRequestedLevel() {
    // The controller shows the menus in its first frame; a level starts after that, as the
    // level menu would start it.
    co_await sky::NextFrame();
    GameController* controller = _controller.Get();
    if (controller == nullptr) {
        sky::Log::Error("GAME: the scene has no GameController; no level can start");
        sky::Engine::Current().RequestQuit();
        co_return;
    }
    _started = StartLevel(*controller);
    if (!_started) sky::Engine::Current().RequestQuit();
}

bool RunDirector::StartLevel(GameController& controller) {
    LevelCreator* creator = sky::Find<LevelCreator>();
    if (_options->randomSeed.has_value()) {
        if (creator != nullptr) creator->SetSettings(RandomLevelSettings(*_options->randomSeed));
        controller.LoadLevel(nullptr);
        _outcome->level = "random-" + std::to_string(*_options->randomSeed);
        return true;
    }
    LevelData* level = nullptr;
    if (!_options->level.empty()) {
        level = sky::DataAssets::Find<LevelData>(_options->level);
        if (level == nullptr) {
            sky::Log::Error("GAME: there is no level named " + _options->level + " (see --list)");
            return false;
        }
    } else if (creator != nullptr) {
        level = creator->levelData.Get();
    }
    controller.LoadLevel(level);
    _outcome->level = level != nullptr ? level->assetName : "random";
    return true;
}

void RunDirector::OnFrame() {
    if (_outcome == nullptr || _finished) return;
    _outcome->frames = sky::Time::frameCount();
    if (const Dropper* dropper = _dropper.Get()) _outcome->blocks = dropper->DroppedCount();
    if (const GameController* controller = _controller.Get())
        _outcome->time = controller->GetLevelTime();
    if (_started) {
        if (const MenuState* menu = _menu.Get()) {
            if (menu->GetState() == MenuState::State::Success)
                return Finish(RunOutcome::Result::Won);
            if (menu->GetState() == MenuState::State::Fail) return Finish(RunOutcome::Result::Died);
        }
    }
    if (_options->maxSeconds >= 0.0 && sky::Time::time() >= _options->maxSeconds) {
        Finish(RunOutcome::Result::Timeout);
    }
}

void RunDirector::Finish(RunOutcome::Result result) {
    _outcome->result = result;
    if (!_options->Unattended()) return;  // a player in a window keeps playing
    _finished = true;
    sky::Engine::Current().RequestQuit();
}

}  // namespace skystack
