#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sky {
class Collider2D;
class SpriteRenderer;
}  // namespace sky

namespace skystack {

/// Lets an authored object collide (and take blocks) only while it is less than 3 units above
/// the camera's centre; it is drawn faded while it cannot.
class MakeCollidable : public sky::Component {
    SKY_TYPE(MakeCollidable)
  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void EnableCollider();
    void DisableCollider();

    sky::Ref<sky::Collider2D> _collider;
    sky::Ref<sky::SpriteRenderer> _sprite;
    sky::Color _enabledColor;
    sky::Color _disabledColor;
};

}  // namespace skystack
