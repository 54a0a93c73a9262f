#pragma once

#include "platform/physics/Collider2D.h"

namespace sky {

/// A rectangle collider: `size` and `offset` in local units, scaled by the object's world scale
/// and turned with it.
class BoxCollider2D final : public Collider2D {
    SKY_TYPE(BoxCollider2D)
  public:
    /// Width and height in local units.
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size) {
        _size = size;
        OutlineChanged();
    }

  protected:
    LocalBox Outline() const override { return {offset(), _size}; }

  private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace sky
