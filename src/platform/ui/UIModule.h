#pragma once

#include "platform/core/EngineModule.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIPointer.h"

namespace sky {

/// Runs the screen-space UI: at the start of every frame it lays out the canvases and turns
/// the primary pointer into button clicks (add it after the InputModule, whose snapshot it
/// reads); when the frame is drawn it lays them out again and draws them above the world, as
/// a screen overlay of the render module.
class UIModule : public EngineModule, public ScreenOverlay {
  public:
    UIModule() { ScreenOverlay::Add(*this); }

    void BeginFrame(Engine& engine) override;
    /// Lays out again for drawing and sets the buttons' tints (also headless).
    void Render(Engine& engine) override;
    /// Draws the canvases as laid out by Render, in draw order.
    void DrawOverlay(Painter& painter) override;
    /// The layout of the last frame begun or drawn.
    const UILayout& layout() const { return _layout; }
    /// The pointer state (which button is held down).
    const UIPointer& pointer() const { return _pointer; }
    /// Whether the primary pointer's latest press went to the UI in the running engine (see
    /// UIPointer::pressTaken); false without an engine or a UI module.
    static bool PrimaryPressTaken();

  private:
    UILayout _layout;
    UIPointer _pointer;
    bool _warnedInputOrder = false;
};

}  // namespace sky
