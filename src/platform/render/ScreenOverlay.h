#pragma once

#include <vector>

namespace sky {

class Painter;

/// Something drawn in screen space over every camera's picture and after the cameras'
/// full-screen passes: the UI. Implementers add themselves while they should be drawn
/// (typically OnEnable / OnDisable of a component) and are removed on destruction.
class ScreenOverlay {
  public:
    virtual ~ScreenOverlay();

    /// Draws with `painter` in screen pixels (origin bottom-left, y up; transform identity).
    /// Called once per rendered frame, never headless.
    virtual void DrawOverlay(Painter& painter) = 0;
    /// Overlays draw in increasing order; equal orders in the order they were added.
    virtual int overlayOrder() const { return 0; }

    /// Starts drawing `overlay` each frame; adding twice has no effect.
    static void Add(ScreenOverlay& overlay);
    static void Remove(ScreenOverlay& overlay);
    /// The added overlays, first drawn first.
    static std::vector<ScreenOverlay*> InDrawOrder();
};

}  // namespace sky
