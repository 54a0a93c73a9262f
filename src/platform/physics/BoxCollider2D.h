#pragma once

#include "platform/physics/Collider2D.h"

namespace sky {

/// A rectangle collider: `size` and `offset` in local units, scaled by the object's world scale
/// and turned with it.
class BoxCollider2D final : public Collider2D {
    SKY_TYPE(BoxCollider2D)
  public:
    /// Width and height in local units.
    Vector2 size{1.0f, 1.0f};

  protected:
    LocalBox Outline() const override { return {offset, size}; }
};

}  // namespace sky
