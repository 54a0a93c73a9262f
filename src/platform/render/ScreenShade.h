#pragma once

#include "platform/core/Math.h"
#include "platform/render/Geometry.h"

namespace sky {

/// A darkening by distance from the screen's centre: at a pixel r screen widths from the centre
/// a colour c becomes c * (1 - amount * smoothstep(clearRadius, fullRadius, r)) (rgb; alpha is
/// kept). Blending commutes with such a multiply, so darkening the colours of everything drawn
/// gives the picture a pass over it would; the painter does so at the corners of pieces cut
/// small enough that the linear steps between them follow the curve (Painter::SetShade). Over a
/// picture drawn already, the same pieces in black with alpha 1 - factor give it too
/// (Painter::CoverWithShade).
struct ScreenShade {
    /// How dark the shade gets where it is full, 0..1; 0 is none.
    float amount = 0.0f;
    /// Distances from the centre, in screen widths, where the darkening starts and where it is
    /// full.
    float clearRadius = 0.45f;
    float fullRadius = 1.15f;

    bool empty() const { return !(amount > 0.0f); }
    /// What the colour at pixel `at` of a screen `size` pixels large is multiplied by.
    float Factor(Vector2 at, Vector2 size) const;
    /// Whether no pixel of `box` (pixels) is darkened on a screen `size` pixels large.
    bool LeavesClear(const Rect& box, Vector2 size) const;
    /// The side, in pixels (a power of two, 8..64), of the grid of pieces whose linear steps
    /// between their corners stay within two levels of 8-bit colour of the curve, on a screen
    /// `size` pixels large.
    float PieceSize(Vector2 size) const;
};

}  // namespace sky
