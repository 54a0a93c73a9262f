#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sky {

/// A colour grade that changes with height on the screen (a haze towards the horizon, a darker
/// top): at height h a colour c becomes c * scale + offset (rgb; alpha is kept). `rows` are
/// evenly spaced from the bottom edge (first) to the top edge (last), linear in between; fewer
/// than two rows is no grade.
///
/// A camera with a grade applies it to its background and to the colours of everything it
/// draws. Blending commutes with such a map, so the picture is the one a full-screen pass over
/// the camera's picture would give, for no fill of its own. Textured sprites are graded through
/// their tint: exact for the white textures that tinted sprites use.
struct ScreenGrade {
    struct Row {
        Color scale{1.0f, 1.0f, 1.0f, 1.0f};
        Color offset{0.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<Row> rows;

    bool empty() const { return rows.size() < 2; }
    /// `color` graded at `height` (0 bottom edge .. 1 top edge, clamped).
    Color Apply(const Color& color, float height) const;
};

}  // namespace sky
