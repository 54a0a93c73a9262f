#pragma once

#include <cstdint>
#include <vector>

#include "flow/PlayStateScript.h"
#include "platform/core/Ref.h"
#include "tower/DropPress.h"
#include "tower/DropTrigger.h"

namespace sky {
class SimpleAnimation;
}

namespace skystack {

class Character;
class DropItem;
class GameController;
class RandomSound;

/// Turns presses into blocks while a level is played: each drop clones a random block
/// template at the pointer's horizontal world position, 1.92 above the dropper; the block
/// then connects to the tower by itself in its first frame.
class Dropper : public PlayStateScript {
    SKY_TYPE(Dropper)
  public:
    /// Authored; not read by the dropper.
    float speed = 4.0f;
    /// The block templates to choose from; authored, not empty.
    std::vector<sky::Ref<DropItem>> dropItems;
    /// Reports the character's death; authored.
    sky::Ref<GameController> gameController;
    /// Played on every drop; authored.
    sky::Ref<RandomSound> dropSound;
    /// Receives the build animation and particles; authored.
    sky::Ref<Character> character;

    /// Blocks this dropper has made so far (its running block number).
    int32_t DroppedCount() const { return _itemId; }

  protected:
    void StartPlaying() override;

  private:
    sky::Routine DropNewBlocks();
    void DropOne();
    DropItem* GetRandomDropItem() const;

    sky::Ref<sky::SimpleAnimation> _dropEffect;
    DropTrigger _trigger;
    DropPress _press;
    int32_t _itemId = 0;
};

}  // namespace skystack
