#pragma once

#include "flow/IRestart.h"
#include "flow/PlayStateScript.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace skystack {

class Celebrate;
class Character;
class FinishLine;
class LevelData;
class RandomSound;
class WorldDataCollection;

/// Runs a level from start to end: loads it, times it, checks every 0.2 s whether the
/// character has reached the finish line, records a win, reacts to a death, and serves the
/// menu actions. The only writer of the game and menu states.
class GameController : public PlayStateScript, public IRestart {
    SKY_TYPE(GameController)
  public:
    /// Its reaction to game-state changes runs before every other play-state script's, so
    /// they read the distances of the level that is starting.
    GameController() : PlayStateScript(true) {}

    /// Raised last in LoadLevel with the level just loaded (nullptr for a random level).
    sky::Event<LevelData*> LevelLoaded;
    /// Played on death; authored.
    sky::Ref<RandomSound> dieSound;
    /// Raised at the end of a win, once the record and the completion are stored.
    sky::Event<> Won;

    /// Starts `levelData` (nullptr: the level creator builds a random level).
    void LoadLevel(LevelData* levelData);
    /// Restarts the current level without reloading the scene.
    void Retry();
    /// Loads the level after the current one in its world (a random one after the last).
    void GotoNextLevel();
    /// Back to the level selection; the built level stays behind the menus.
    void GotoLevelSelector();
    /// The character touched a hazard: collapse the tower and show the fail screen, once.
    void TouchedDanger();
    /// Resets the attempt: level time 0, death and win flags cleared.
    void Restart() override;

    /// Finish line y minus character y, world units (positive while the finish is above);
    /// 0 while no finish line is known. Once the attempt has ended (won or died) it stays as
    /// it was at that moment, whatever becomes of the character.
    float GetDistToFinishLine() const;
    /// GetDistToFinishLine() over the distance at the start of play, clamped to [0, 1]: 1 at
    /// the start, 0 at or above the finish. 1 (no progress) while no distance was measured.
    float GetNormalizedDistanceToFinishLine() const;
    /// The character's current y, world units.
    float GetStartY() const;
    /// Whether play started with a finish line in the level.
    bool HasFinishLine() const { return static_cast<bool>(_finishLine); }
    /// The character died in the current attempt.
    bool hasDied() const { return _hasDied; }
    /// Seconds played in the current attempt.
    float GetLevelTime() const { return _levelTime; }
    /// The current attempt was won with a new fastest time (the first or a strictly faster
    /// one) for its level.
    bool IsNewBest() const { return _isNewBest; }
    /// The level being played; nullptr for a random level.
    LevelData* LoadedLevelData() const { return _loadedLevelData.Get(); }

  protected:
    void OnCreate() override;
    void OnPlayScriptFirstFrame() override;
    void StartPlaying() override;

  private:
    sky::Routine UpdateLevelTime();
    sky::Routine CheckProgress();
    void DidWin();
    /// Progress ratio of the current pass: distance over start distance (NaN when both are 0).
    float DistanceRatio() const;
    /// Finish line y minus the character's y now.
    float LiveDistToFinishLine() const;
    /// Ends the attempt's progress where it stands.
    void FreezeProgress() { _endDistToFinishLine = LiveDistToFinishLine(); }

    bool _hasDied = false;
    bool _hasWon = false;
    bool _isNewBest = false;
    float _endDistToFinishLine = 0.0f;
    sky::Ref<RandomSound> _completeSound;
    sky::Ref<Celebrate> _celebrate;
    sky::Ref<FinishLine> _finishLine;
    sky::Ref<Character> _character;
    float _startDistToFinishLine = 0.0f;
    float _levelTime = 0.0f;
    sky::Ref<LevelData> _loadedLevelData;
    sky::Ref<WorldDataCollection> _worlds;
};

}  // namespace skystack
