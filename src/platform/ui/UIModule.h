#pragma once

#include "platform/core/EngineModule.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIPointer.h"

namespace sky {

/// Runs the screen-space UI: at the start of every frame it lays out the canvases and turns
/// the primary pointer into button clicks (add it after the InputModule, whose snapshot it
/// reads); when the frame is drawn it lays them out again and draws them above the world.
class UIModule : public EngineModule {
public:
    void BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;
    /// The layout of the last frame begun or drawn.
    const UILayout& layout() const { return _layout; }
    /// The pointer state (which button is held down).
    const UIPointer& pointer() const { return _pointer; }

private:
    UILayout _layout;
    UIPointer _pointer;
    bool _warnedInputOrder = false;
};

}  // namespace sky
