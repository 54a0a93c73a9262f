#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class Painter;
struct UIElement;

/// Base of the UI elements that draw something (images, texts): a colour, and whether the
/// element takes pointer hits.
class UIGraphic : public Component {
    SKY_TYPE(UIGraphic)
  public:
    Color color{};
    /// Takes pointer hits (and so hides what is below it from the pointer).
    bool raycastTarget = true;

    /// The colour to draw: color times the tint.
    Color drawColor() const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    }
    /// A multiplier a button puts on its graphic to show it is pressed or disabled; white
    /// unless a button sets it. Not authored.
    void SetTint(const Color& tint) { _tint = tint; }
    const Color& tint() const { return _tint; }

    /// Draws the graphic for its laid-out `element` (screen pixels). Called by the UI module.
    virtual void Draw(Painter& painter, const UIElement& element) const = 0;

  private:
    Color _tint{};
};

}  // namespace sky
