#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tower/DropPress.h"
#include "tower/DropTrigger.h"

namespace sky {
class SimpleAnimation;
}

namespace skystack {

class DropItem;
class GameController;
class RandomSound;

/// A swinging drop marker: it swings back and forth, and each drop puts a block on the unit
/// circle around it at its current angle. Works in every game state until the character dies.
class DropMark : public sky::Component {
    SKY_TYPE(DropMark)
  public:
    /// Angular rate of the swing, radians per second of the clock; authored.
    float speed = 4.0f;
    /// Cloned at each spawn point; authored.
    sky::Ref<sky::SimpleAnimation> dropEffect;
    /// Block templates; only the first is used. Authored, not empty.
    std::vector<sky::Ref<DropItem>> dropItems;
    /// Reports the character's death; authored.
    sky::Ref<GameController> gameController;
    /// Played on every drop; authored.
    sky::Ref<RandomSound> dropSound;

  protected:
    void OnFrame() override;

  private:
    void DropOne();

    DropTrigger _trigger;
    DropPress _press;
    float _maxAngle = 45.0f;
    float _currRotation = 0.0f;
};

}  // namespace skystack
