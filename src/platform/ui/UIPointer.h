#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputFrame.h"

namespace sky {

class UIButton;
class UILayout;

/// Turns the primary pointer's presses and releases into button clicks: a press picks the
/// button under the pointer (the nearest UIButton on the hit element or above it), a release
/// over that same button clicks it. Other buttons and the world below never see the press.
/// A button takes presses only from the frame after it was first laid out, so a tap aimed at
/// what was there before cannot press a card that has just appeared.
class UIPointer {
  public:
    /// Applies this frame's primary button against `layout` (laid out for this frame).
    void Update(const UILayout& layout, const InputFrame& input);
    /// The button pressed and not yet released, if it is still under the pointer.
    UIButton* pressedButtonUnderPointer() const;
    /// Whether the latest press began on an element that takes hits (a button or a raycast
    /// target), so the world below should not see it; kept until the next press.
    bool pressTaken() const { return _pressTaken; }

  private:
    void Press(const Ref<UIButton>& target, bool onUI);
    void Release(const Ref<UIButton>& target);
    bool WasShownLastFrame(const UIButton* button) const;
    void RememberShown(const UILayout& layout);

    Ref<UIButton> _pressed;
    Ref<UIButton> _underPointer;
    bool _pressActive = false;
    bool _pressTaken = false;
    std::vector<Ref<UIButton>> _shownLastFrame;
};

}  // namespace sky
