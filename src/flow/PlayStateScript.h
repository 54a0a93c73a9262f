#pragma once

#include <vector>

#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

/// Base of components whose per-level work runs as frame routines that exist exactly while
/// the game state is Playing: StartPlaying() starts them on each entry into Playing, and
/// leaving Playing stops all of them together.
class PlayStateScript : public sky::Component {
    SKY_TYPE(PlayStateScript)
  public:
    /// The scene's GameState; authored, required.
    sky::Ref<GameState> gameState;

    PlayStateScript() = default;
    /// `leadsStateChanges`: this script's reaction to a state change runs before every other
    /// listener's (the controller's, whose measurements other scripts read).
    explicit PlayStateScript(bool leadsStateChanges) : _leadsStateChanges(leadsStateChanges) {}

  protected:
    /// Runs OnPlayScriptFirstFrame, then applies the current state once and follows its
    /// changes.
    void OnFirstFrame() final;
    /// Runs OnPlayScriptDestroy, then stops following the state.
    void OnDestroy() final;
    /// The subclass's first-frame work, done before the state is first applied (so before a
    /// StartPlaying at once).
    virtual void OnPlayScriptFirstFrame() {}
    /// The subclass's destruction work.
    virtual void OnPlayScriptDestroy() {}
    /// Called on each entry into Playing; start routines here and pass them to AddPlayRoutine.
    virtual void StartPlaying() {}

    /// Keeps a routine of the current play period, to be stopped when play ends; it follows
    /// the game clock (stands still while the game is paused). Stops it at once when play has
    /// already ended (its own first pass may have ended it).
    void AddPlayRoutine(sky::RoutineHandle routine);
    /// Stops every routine of the current play period and forgets them.
    void StopPlaying();

  private:
    void OnStateChange();

    std::vector<sky::RoutineHandle> _playRoutines;
    bool _leadsStateChanges = false;
};

}  // namespace skystack
