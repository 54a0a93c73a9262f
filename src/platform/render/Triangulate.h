#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

/// Splits a simple polygon (either winding, convex or not) into triangles by ear clipping.
/// Appends index triples into `points` to `out`; returns false (appending nothing) for fewer
/// than 3 points or a polygon that is not simple.
bool Triangulate(std::span<const Vector2> points, std::vector<uint16_t>& out);

}  // namespace sky
