/*
 * Draws a sprite by pointing the painter's transform at the object and then making one fill or
 * image call in local units. The field table gives the names under which the sprite's settings are
 * registered.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Painter.h"

namespace sky {

SKY_DEFINE_TYPE(SpriteRenderer) {
    // Brings in sortingLayer and sortingOrder, which the base class registers.
    fields.Inherit<Renderer>();
    fields.Enum("shape", &SpriteRenderer::shape,
                {{"Rectangle", Shape::Rectangle},
                 {"RoundedRectangle", Shape::RoundedRectangle},
                 {"Circle", Shape::Circle},
                 {"Triangle", Shape::Triangle},
                 {"Polygon", Shape::Polygon},
                 {"Glow", Shape::Glow}});
    fields.Field("size", &SpriteRenderer::size);
    fields.Field("color", &SpriteRenderer::color);
    fields.Field("cornerRadius", &SpriteRenderer::cornerRadius);
    fields.Field("points", &SpriteRenderer::points);
    fields.Field("texture", &SpriteRenderer::texture);
}

void SpriteRenderer::Paint(Painter& painter) const {
    // Takes local units to world units and then through the view to pixels, so the sizes and radii
    // below stay in local units.
    painter.SetTransform(painter.view() * LocalToWorld());
    // Centred on the local origin: a size of 2 x 1 spans -1..1 across and -0.5..0.5 up.
    const Rect box = Rect::FromCenter({}, size);
    // A texture wins over the shape; shape, cornerRadius and points then have no effect.
    if (!texture.empty()) {
        painter.DrawImage(box, texture, color);
        return;
    }
    switch (shape) {
        case Shape::Rectangle:
            painter.FillRect(box, color);
            break;
        case Shape::RoundedRectangle:
            painter.FillRoundedRect(box, cornerRadius, color);
            break;
        case Shape::Circle:
            painter.FillEllipse(box, color);
            break;
        case Shape::Triangle:
            painter.FillTriangle(box, color);
            break;
        case Shape::Polygon:
            // The corners are used as given, so size does not scale a polygon.
            painter.FillPolygon(points, color);
            break;
        case Shape::Glow:
            painter.FillGlow(box, color);
            break;
    }
}

}  // namespace sky
