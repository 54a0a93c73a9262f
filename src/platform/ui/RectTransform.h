#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Geometry.h"

namespace sky {

/// Where a UI element sits inside its parent's rectangle. Units are the canvas's reference
/// units (a 1080 x 1920 canvas unless its Canvas says otherwise), y up. The anchors are
/// fractions of the parent's rectangle; when they meet, the element has the size sizeDelta,
/// when they are apart it stretches with the parent and sizeDelta is added to the span. The
/// pivot (fractions of the element's own size) is the point placed at anchoredPosition from
/// the anchors, and the point the object's local scale scales about. The object's local
/// position (normally zero) moves the element further, in reference units; its rotation is
/// not used. Without a RectTransform an object under a canvas fills its parent.
class RectTransform : public Component {
    SKY_TYPE(RectTransform)
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The element's rectangle, given its parent's, both in the parent's units.
    Rect RectIn(const Rect& parent) const;
    /// Sets anchors (the parent's top-left corner), position and size so that RectIn(parent)
    /// gives `rect`; the pivot stays. Used by layout groups.
    void PlaceAt(const Rect& rect, const Rect& parent);
    /// Where the element was on screen at the last UI layout, in pixels (origin bottom-left,
    /// after canvas scaling and local scales); empty before the first layout.
    const Rect& screenRect() const { return _screenRect; }

  private:
    friend class UILayout;
    Rect _screenRect{};
};

}  // namespace sky
