#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace skystack {

class Character;
class Dropper;

/// The sizes the built-in players plan with, read from the game as it is set up: the
/// character's hit box, how far one drop lifts it, and how far across the play column it can
/// be carried.
struct PlayerSizes {
    /// The centre of the character's hit box relative to where it stands, world units.
    sky::Vector2 bodyOffset{};
    /// Half the hit box, grown by a small berth, world units.
    sky::Vector2 bodyHalf{};
    /// How far one block lifts the character, world units.
    float blockHeight = 0.0f;
    /// Drops are aimed at most this far from the column's middle, world units.
    float reachHalfWidth = 0.0f;

    /// Where a drop aimed `step` aside from `feetX` goes: back towards the middle rather than
    /// away from it (so that equally clear ways favour the middle), never past the reach.
    float LeanedX(float feetX, float step) const {
        return std::clamp(feetX + (feetX > 0.0f ? -step : step), -reachHalfWidth, reachHalfWidth);
    }

    /// Reads the sizes from `character`'s trigger, the first block template of `dropper` and
    /// the main camera; none of them may be missing (the game scene holds all three).
    static PlayerSizes Read(const Character& character, const Dropper& dropper);
};

}  // namespace skystack
