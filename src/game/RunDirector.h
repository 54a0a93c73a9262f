#pragma once

#include <cstdint>
#include <optional>

#include "game/GameOptions.h"
#include "game/RunOutcome.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class ScriptedInput;
}

namespace skystack {

class Dropper;
class GameController;
class LevelData;
class MenuState;

/// Carries out what the command line asked of a run: starts the requested level once the
/// game has set up its menus, ends unattended runs at the first result (won, lost, out of
/// time, or the replay's recording played out), --linger frames later, and keeps the
/// outcome, counted at the moment of the result, for the result line. Made by the game
/// runner, not authored.
class RunDirector : public sky::Component {
    SKY_TYPE(RunDirector)
  public:
    /// All must outlive the component; set right after it is added. `replay`: the recording
    /// being played, or nullptr; `replayLastFrame`: its LastFrame() before it was polled.
    void Configure(const GameOptions& options, RunOutcome& outcome,
                   const sky::ScriptedInput* replay, std::optional<uint64_t> replayLastFrame) {
        _options = &options;
        _outcome = &outcome;
        _replay = replay;
        _replayLastFrame = replayLastFrame;
    }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    sky::Routine StartRequestedLevel();
    /// Loads the level the command line asks for (by name, a random one, or the scene's own
    /// for a bare --autoplay); false, after an error, when there is no such level or it
    /// cannot be won.
    bool StartLevel(GameController& controller);
    void OnMenuChanged();
    void CountSoFar();
    bool ReplayPlayedOut() const;
    void Finish(RunOutcome::Result result);
    /// Ends the run at once: what was asked cannot be done.
    void Refuse();

    // The game's partners, looked up once: the scene is loaded before this component is made.
    sky::Ref<GameController> _controller;
    sky::Ref<MenuState> _menu;
    sky::Ref<Dropper> _dropper;
    const GameOptions* _options = nullptr;
    RunOutcome* _outcome = nullptr;
    const sky::ScriptedInput* _replay = nullptr;
    std::optional<uint64_t> _replayLastFrame;
    bool _started = false;
    bool _finished = false;
    /// The frame after which a finished run quits.
    uint64_t _quitAfterFrame = 0;
};

}  // namespace skystack
