#include "game/RunDirector.h"

#include "flow/FinishLine.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/RandomLevel.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/content/DataAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "tower/Dropper.h"

namespace skystack {

SKY_DEFINE_TYPE(RunDirector) {}

void RunDirector::OnFirstFrame() {
    _controller = sky::Find<GameController>();
    _menu = sky::Find<MenuState>();
    _dropper = sky::Find<Dropper>();
    // The result is taken as the menu changes, before anything else in the frame (the
    // built-in player's next tap, say) can move on to another level.
    if (MenuState* menu = _menu.Get()) menu->Changed.Subscribe(this, &RunDirector::OnMenuChanged);
    if (_options != nullptr && _options->StartsLevel()) StartRoutine(StartRequestedLevel());
}

void RunDirector::OnDestroy() {
    if (MenuState* menu = _menu.Get()) menu->Changed.Unsubscribe(this, &RunDirector::OnMenuChanged);
}

sky::Routine RunDirector::StartRequestedLevel() {
    // The controller shows the menus in its first frame; a level starts after that, as the
    // level menu would start it.
    co_await sky::NextFrame();
    GameController* controller = _controller.Get();
    if (controller == nullptr) {
        sky::Log::Error("GAME: the scene has no GameController; no level can start");
        Refuse();
        co_return;
    }
    _started = StartLevel(*controller);
    if (!_started) Refuse();
}

bool RunDirector::StartLevel(GameController& controller) {
    LevelCreator* creator = sky::Find<LevelCreator>();
    LevelData* level = nullptr;
    if (_options->randomSeed.has_value()) {
        _outcome->level = "random-" + std::to_string(*_options->randomSeed);
        // Held for "no level", so that settings saved in the preferences do not replace them.
        if (creator != nullptr) {
            creator->levelData = nullptr;
            creator->SetSettings(RandomLevelSettings(*_options->randomSeed));
        }
    } else if (!_options->level.empty()) {
        _outcome->level = _options->level;
        if (_options->level == kRandomLevelAsset) {
            sky::Log::Error(std::string("GAME: ") + kRandomLevelAsset +
                            " holds the settings of random levels and is not a level; play "
                            "one with --random SEED");
            return false;
        }
        level = sky::DataAssets::Find<LevelData>(_options->level);
        if (level == nullptr) {
            sky::Log::Error("GAME: there is no level named " + _options->level + " (see --list)");
            return false;
        }
    } else if (creator != nullptr) {
        level = creator->levelData.Get();
    }
    controller.LoadLevel(level);
    if (level != nullptr) _outcome->level = level->assetName;
    if (!_options->randomSeed.has_value() && level == nullptr) _outcome->level = "random";
    if (sky::Find<FinishLine>() == nullptr) {
        sky::Log::Error("GAME: the level " + _outcome->level +
                        " has no finish line, so it cannot be won; it is not played");
        return false;
    }
    return true;
}

void RunDirector::OnMenuChanged() {
    if (!_started || _finished) return;
    const MenuState::State state = _menu->GetState();
    if (state == MenuState::State::Success) Finish(RunOutcome::Result::Won);
    if (state == MenuState::State::Fail) Finish(RunOutcome::Result::Died);
}

void RunDirector::OnFrame() {
    if (_outcome == nullptr) return;
    if (_finished) {
        if (sky::Time::frameCount() >= _quitAfterFrame) sky::Engine::Current().RequestQuit();
        return;
    }
    CountSoFar();
    if (_options->maxSeconds >= 0.0 && sky::Time::time() >= _options->maxSeconds) {
        Finish(RunOutcome::Result::Timeout);
    } else if (ReplayPlayedOut()) {
        sky::Log::Info("GAME: the replay's recording has been played to its end");
        Finish(RunOutcome::Result::ReplayEnded);
    }
}

void RunDirector::CountSoFar() {
    _outcome->frames = sky::Time::frameCount();
    if (const Dropper* dropper = _dropper.Get()) _outcome->blocks = dropper->DroppedCount();
    if (const GameController* controller = _controller.Get())
        _outcome->time = controller->GetLevelTime();
}

bool RunDirector::ReplayPlayedOut() const {
    // The frame being played is the one before the script's next; a frame past the last
    // recorded one is input nobody gave. A run limited by --frames ends there instead.
    if (_replay == nullptr || _replay->nextFrame() == 0 || _options->app.frames >= 0) return false;
    const uint64_t playing = _replay->nextFrame() - 1;
    return !_replayLastFrame.has_value() || playing > *_replayLastFrame;
}

void RunDirector::Finish(RunOutcome::Result result) {
    CountSoFar();
    _outcome->result = result;
    if (!_options->Unattended()) return;  // a player in a window keeps playing
    _finished = true;
    _quitAfterFrame = sky::Time::frameCount() + static_cast<uint64_t>(_options->lingerFrames);
    if (_options->lingerFrames == 0) sky::Engine::Current().RequestQuit();
}

void RunDirector::Refuse() {
    _outcome->result = RunOutcome::Result::Error;
    _finished = true;
    sky::Engine::Current().RequestQuit();
}

}  // namespace skystack
