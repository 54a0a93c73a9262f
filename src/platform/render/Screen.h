#pragma once

namespace sky {

/// The size of the picture the game draws into, in pixels (the window's drawable size, which
/// is larger than its size in points on high-DPI screens). Headless runs report 540 x 960
/// unless a test or the application sets another size. Each engine has its own: set it
/// once the engine exists.
class Screen {
  public:
    /// Width of the drawable area in pixels.
    static int width();
    /// Height of the drawable area in pixels.
    static int height();
    /// Dots per inch of the display; 96 when the display does not say.
    static float dpi();
    /// Dots per inch as the display reported them; 0 when it does not say.
    static float reportedDpi();
    /// Drawable pixels per window point (1 unless high-DPI); input converts SDL coordinates
    /// with it.
    static float pixelsPerPoint();

    /// Sets the drawable size; called by the application on start and on every resize, and
    /// by tests. Sizes below 1 are raised to 1.
    static void SetSize(int widthPx, int heightPx);
    /// Sets the display density; values <= 0 restore the default.
    static void SetDpi(float dotsPerInch);
    static void SetPixelsPerPoint(float scale);
    /// Back to 540 x 960 at 96 dpi, 1 pixel per point.
    static void Reset();

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 96.0f;
};

}  // namespace sky
