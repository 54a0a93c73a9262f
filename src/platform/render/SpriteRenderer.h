#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace sky {

/// Draws a solid shape (or a texture) centred on its object, in the object's local units.
class SpriteRenderer : public Renderer {
    SKY_TYPE(SpriteRenderer)
  public:
    enum class Shape { Rectangle, RoundedRectangle, Circle, Triangle, Polygon, Glow };

    Shape shape = Shape::Rectangle;
    /// Width and height in local units (the box the shape fills; a Circle is the ellipse in it,
    /// a Glow the soft light fading out to that ellipse's rim: see Painter::FillGlow).
    Vector2 size{1.0f, 1.0f};
    /// Multiplies the texture; the fill of a plain shape. Alpha blends.
    Color color{};
    /// RoundedRectangle corner radius, local units.
    float cornerRadius = 0.1f;
    /// Polygon corners in local units (any winding, not self-crossing).
    std::vector<Vector2> points;
    /// When set, the PNG textures/<texture>.png fills the size box instead of the shape.
    std::string texture;

    void Paint(Painter& painter) const override;
};

}  // namespace sky
