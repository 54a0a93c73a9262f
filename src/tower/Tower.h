#pragma once

#include <vector>

#include "flow/IRestart.h"
#include "flow/PlayStateScript.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace skystack {

class BackgroundTower;
class DropItem;
class GameController;
class LevelData;

/// The stack of connected blocks under the character. Keeps them in connection order, tells
/// the camera which block connected last, destroys blocks far below the camera, collapses
/// when the character dies, and leaves each attempt behind as a background tower.
class Tower : public PlayStateScript, public IRestart {
    SKY_TYPE(Tower)
  public:
    /// Template of the background towers; authored.
    sky::Ref<BackgroundTower> backgroundTower;

    /// Freezes `item` and adds it to the tower; called by the block itself.
    void Connect(DropItem& item);
    /// Keeps a block that found nothing to connect to, so that it is removed with the tower's
    /// blocks (below the clean-up line or at the next restart) instead of lying about for ever.
    void TrackUnconnected(DropItem& item);
    /// Collapses the whole tower: every connected block falls, pushed aside so that any shape
    /// comes down, and takes no more blocks.
    void MakeThemFall();
    /// The block connected last; nullptr when none or destroyed.
    DropItem* GetLastConnect() const { return _lastConnected.Get(); }
    /// Destroys every block (fallen ones included); keeps the recorded positions.
    void Restart() override;

    /// The connected blocks still alive, in connection order.
    std::vector<DropItem*> ConnectedItems() const;
    /// Positions of the blocks connected since the last background tower was built.
    const std::vector<sky::Vector2>& RecordedPositions() const { return _allPositions; }
    /// The live background towers, newest first.
    std::vector<BackgroundTower*> BackgroundTowers() const;

  protected:
    void OnPlayScriptFirstFrame() override;
    void OnPlayScriptDestroy() override;
    void StartPlaying() override;

  private:
    sky::Routine CleanUp();
    void OnLevelLoaded(LevelData* levelData);
    void RemoveAll();
    void BuildBackgroundTower();
    void RemoveBackgroundTowers();
    void RecolorTowers();

    sky::Ref<DropItem> _lastConnected;
    std::vector<sky::Ref<DropItem>> _allItems;
    std::vector<sky::Vector2> _allPositions;
    std::vector<sky::Ref<BackgroundTower>> _backgroundTowers;
    sky::Color _backgroundTowerColorStart;
    sky::Color _backgroundTowerColorEnd;
    sky::Ref<GameController> _gameController;
    std::vector<sky::Ref<DropItem>> _unconnectedItems;
};

}  // namespace skystack
