#pragma once

#include "flow/RestartItem.h"
#include "levels/IUseCreatorSettings.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace skystack {

class GameState;

/// A hazard that fires a projectile at a fixed interval while a level is played (its
/// countdown holds in the menus and on the result cards). A projectile waits at the muzzle,
/// held still, until its shot; fired ones belong to the scene and physics alone moves them.
class Cannon : public RestartItem, public IUseCreatorSettings {
    SKY_TYPE(Cannon)
  public:
    /// The projectile template; its root carries a Rigidbody2D. Authored.
    sky::Ref<sky::SceneObject> bullet;
    /// Force applied once to a fired projectile; x and y are used.
    sky::Vector3 launchForce;
    /// Seconds between shots.
    float fireInterval = 2.0f;
    /// How many seconds earlier than one full interval the first shot comes.
    float timeOffset = 0.0f;

    /// Countdown to 0: a restarted cannon fires on its next frame.
    void Restart() override;
    /// Interval in effect and first countdown from the authored values; the level's settings
    /// do not change a cannon's timing.
    void UpdateSettings(const LevelCreatorSettings& settings) override;

    /// The projectile waiting at the muzzle, if any.
    sky::SceneObject* preparedBullet() const { return _preparedBullet.Get(); }

  protected:
    void OnCreate() override;
    void OnRestartItemFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class CannonCountdowns;

    /// Takes its countdown back from CannonCountdowns if it sleeps there.
    void Wake();
    /// A real change of the game state while the frame hooks run.
    void GameStateChanged();
    void ApplyAuthoredTiming();
    void Prepare();
    void Fire();
    /// False while the scene's game state says nothing is played; true without a game state
    /// (a cannon outside a level scene keeps its rhythm).
    bool IsPlayed() const;

    float _finalFireInterval = 0.0f;
    float _timeSinceLastFire = 0.0f;  // a countdown, despite its name
    int _countdownSlot = -1;          // in CannonCountdowns while its frame hook sleeps
    sky::Ref<sky::SceneObject> _preparedBullet;
    sky::Ref<GameState> _gameState;
    bool _warnedUnusableBullet = false;
};

}  // namespace skystack
