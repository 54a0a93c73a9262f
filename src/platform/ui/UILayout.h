#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Geometry.h"

namespace sky {

class Canvas;
class SceneObject;

/// One active object of a canvas tree as laid out for this frame.
struct UIElement {
    SceneObject* object = nullptr;
    /// Its rectangle on screen, pixels, origin bottom-left.
    Rect screenRect{};
    /// Screen pixels per reference unit along x and y (canvas scale times local scales).
    Vector2 pixelsPerUnit{1.0f, 1.0f};
    /// The canvas the element belongs to.
    const Canvas* canvas = nullptr;
};

/// Lays out the active canvases for one screen size: runs the layout groups, computes every
/// element's screen rectangle, and lists the elements in draw order (canvases by sorting
/// order, then each tree depth first, parents before children, in child order). The list
/// holds plain pointers: use it before anything can be destroyed.
class UILayout {
  public:
    /// Lays out everything for a screen of `screenSize` pixels.
    void Build(Vector2 screenSize);
    const std::vector<UIElement>& elements() const { return _elements; }
    /// The topmost element under `screenPoint` that takes pointer hits (an enabled graphic
    /// with raycastTarget, or an enabled button); nullptr when there is none.
    const UIElement* HitTest(Vector2 screenPoint) const;

  private:
    /// Maps a point p of an element's space to screen pixels: p * scale + offset.
    struct ToScreen {
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{};
    };

    void Visit(SceneObject& object, const Rect& parentRect, const ToScreen& parentMap,
               const Canvas& canvas);

    std::vector<UIElement> _elements;
    std::vector<Canvas*> _canvases;
};

}  // namespace sky
