#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sky {
class SpriteRenderer;
}

namespace skystack {

/// The tower of an earlier attempt drawn behind the play area: one brick at each recorded
/// block position. Its scene object carries a sorting group.
class BackgroundTower : public sky::Component {
    SKY_TYPE(BackgroundTower)
  public:
    /// Where the bricks go, world units; set before the background tower enters the scene.
    std::vector<sky::Vector2> positions;

    /// Colours every brick.
    void SetColor(const sky::Color& color);
    /// Sets the drawing order: the sorting group's order becomes index - 60.
    void SetIndex(int index);

  protected:
    void OnCreate() override;

  private:
    std::vector<sky::Ref<sky::SpriteRenderer>> _bricks;
    sky::Ref<sky::SceneObject> _brick;
};

}  // namespace skystack
