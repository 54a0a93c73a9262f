#pragma once

#include "game/GameOptions.h"
#include "game/RunOutcome.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

class Dropper;
class GameController;
class LevelData;
class MenuState;

/// Carries out what the command line asked of a run: starts the requested level once the
/// game has set up its menus, ends unattended runs when that level is won or lost (or at
/// --max-seconds), and keeps the outcome for the result line. Made by the game runner, not
/// authored.
class RunDirector : public sky::Component {
    SKY_TYPE(RunDirector)
  public:
    /// Both must outlive the component; set right after it is added.
    void Configure(const GameOptions& options, RunOutcome& outcome) {
        _options = &options;
        _outcome = &outcome;
    }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    sky::Routine StartRequestedLevel();
    /// Loads the level the command line asks for (by name, a random one, or the scene's own
    /// for a bare --autoplay); false, after an error, when the named level does not exist.
    bool StartLevel(GameController& controller);
    void Finish(RunOutcome::Result result);

    // The game's partners, looked up once: the scene is loaded before this component is made.
    sky::Ref<GameController> _controller;
    sky::Ref<MenuState> _menu;
    sky::Ref<Dropper> _dropper;
    const GameOptions* _options = nullptr;
    RunOutcome* _outcome = nullptr;
    bool _started = false;
    bool _finished = false;
};

}  // namespace skystack
