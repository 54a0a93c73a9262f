#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIGraphic.h"

namespace sky {

/// Makes its UI element clickable: a press of the primary pointer over it followed by a
/// release over it calls OnPointerClick on every enabled component of its object (the
/// pointer may leave and come back in between). The element takes pointer hits over its
/// rectangle even without a graphic. While pressed, and while not interactable, it tints its
/// target graphic.
class UIButton : public Component {
    SKY_TYPE(UIButton)
  public:
    bool interactable = true;
    /// The graphic to tint; the first graphic on the object when not set.
    Ref<UIGraphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable, and active and enabled.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    /// Delivers a click now, as a press and release over it would. Does nothing when not
    /// interactable.
    void Click();
    /// Tints the target graphic for the pressed look (true while pressed with the pointer
    /// over it) or the disabled look. Called by the UI every frame.
    void RefreshTint(bool pressed);
};

}  // namespace sky
