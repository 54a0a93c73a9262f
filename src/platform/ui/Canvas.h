#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

/// The root of a screen-space UI tree. Its elements are laid out in reference units and scaled
/// to the screen: with matchWidthOrHeight 0 the reference width fills the screen width, with
/// 1 the reference height fills the screen height, in between a blend (geometric); in Expand
/// mode the whole reference rectangle stays on screen (the smaller of the two scales). Canvases
/// draw in increasing sortingOrder (then creation order), each above the world; a later one
/// is on top and takes the pointer first. A Canvas below another canvas's tree is ignored.
class Canvas : public Component {
    SKY_TYPE(Canvas)
  public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    /// The screen the UI was designed for, in reference units.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 (width) to 1 (height), in MatchWidthOrHeight mode.
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    /// Screen pixels per reference unit on a screen of `screenSize` pixels; 1 for a broken
    /// reference resolution.
    float ScaleFactor(Vector2 screenSize) const;
    /// The canvas's own rectangle in reference units: the screen divided by the scale.
    Vector2 CanvasSize(Vector2 screenSize) const;

    /// Canvases that are active and enabled, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    /// Both sides of the reference resolution are positive numbers (NaN is not).
    bool HasUsableReference() const;
};

}  // namespace sky
