#pragma once

#include "game/GameOptions.h"
#include "game/RunOutcome.h"
#include "platform/core/Component.h"

namespace skystack {

class GameController;
class LevelData;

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
    /// The level the command line names; nullptr for a random level or when it is missing.
    bool StartLevel(GameController& controller);
    void Finish(RunOutcome::Result result);

    const GameOptions* _options = nullptr;
    RunOutcome* _outcome = nullptr;
    bool _started = false;
    bool _finished = false;
};

}  // namespace skystack
