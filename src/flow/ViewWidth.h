#pragma once

namespace skystack {

/// The width rule of the game's cameras: every screen shape shows the same world width.
namespace ViewWidth {

/// Half the world width shown, world units (10.8 units across).
inline constexpr float kHalfWidth = 5.4f;

/// The orthographic size that shows the fixed width on the current screen.
float OrthographicSize();

}  // namespace ViewWidth
}  // namespace skystack
