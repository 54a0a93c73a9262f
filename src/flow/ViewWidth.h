#pragma once

namespace skystack {

/// The width rule of the game's cameras: every screen shape shows the play column, 10.8 world
/// units wide. Screens up to the column's own shape (9:16) show exactly its width, so taller
/// screens see more height; wider screens (landscape, tablets) keep the column's full height
/// in the middle and show scenery at the sides.
namespace ViewWidth {

/// Half the world width of the play column, world units.
inline constexpr float kHalfWidth = 5.4f;
/// Half the world height of the play column (its 9:16 shape), world units.
inline constexpr float kHalfHeight = 9.6f;

/// The orthographic size that fits the play column on a screen of the given pixels.
float OrthographicSize(int widthPx, int heightPx);
/// The same for the current screen.
float OrthographicSize();

/// Remembers the screen size a camera was last fitted to, so it refits on every resize.
class Fit {
  public:
    /// True on the first call and whenever the screen size changed since the last call.
    bool ScreenChanged();

  private:
    int _width = 0;
    int _height = 0;
};

}  // namespace ViewWidth
}  // namespace skystack
