/*
 * Turns the enabled root canvases into one flat list of elements with screen rectangles, which
 * HitTest searches from the back. Build sorts the canvases and starts a Visit at each. Visit hands
 * two things down the tree: the parent's rectangle in canvas units, and the map from those units
 * to pixels, which gathers the local scales. Each element is recorded before its children, so list
 * order is draw order.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColumnFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphic.h"

namespace sky {

namespace {
// The search starts at the parent so that the canvas does not find itself. A nested canvas is not
// a root; its object is reached through the outer canvas's tree.
bool IsRootCanvas(const Canvas& canvas) {
    const SceneObject* parent = canvas.sceneObject().parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

// A graphic with raycastTarget off does not end the search, so an enabled button on the same
// object still takes the hit.
bool TakesHits(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* c = object.GetComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* graphic = dynamic_cast<const UIGraphic*>(c)) {
            if (graphic->raycastTarget) return true;
        } else if (dynamic_cast<const UIButton*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

// A negative scale swaps the edges, hence min and abs: x 10 and width 20 at scale -1, offset 100
// become x 70 and width 20.
Rect MapRect(const Rect& r, Vector2 scale, Vector2 offset) {
    const float x0 = r.x * scale.x + offset.x;
    const float x1 = r.xMax() * scale.x + offset.x;
    const float y0 = r.y * scale.y + offset.y;
    const float y1 = r.yMax() * scale.y + offset.y;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}
}  // namespace

void UILayout::Build(Vector2 screenSize) {
    _elements.clear();
    _canvases.clear();
    for (Canvas* canvas : Canvas::Enabled()) {
        if (IsRootCanvas(*canvas)) _canvases.push_back(canvas);
    }
    // Stable, so canvases with equal sortingOrder keep the order in which Canvas::Enabled() lists
    // them.
    std::stable_sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : _canvases) {
        const float scale = canvas->ScaleFactor(screenSize);
        const Vector2 size = canvas->CanvasSize(screenSize);
        Visit(canvas->sceneObject(), {0.0f, 0.0f, size.x, size.y}, {{scale, scale}, {}}, *canvas);
    }
}

void UILayout::Visit(SceneObject& object, const Rect& parentRect, const ToScreen& parentMap,
                     const Canvas& canvas) {
    auto* rectTransform = object.GetComponent<RectTransform>();
    const bool isCanvasRoot = &object == &canvas.sceneObject();
    Rect rect =
        rectTransform != nullptr && !isCanvasRoot ? rectTransform->RectIn(parentRect) : parentRect;
    // Narrowed before the pivot point is worked out, so scaling turns about the pivot of the
    // narrowed rectangle.
    if (auto* column = object.GetComponent<ColumnFitter>();
        column != nullptr && column->IsActiveAndEnabled()) {
        rect = column->Narrow(rect);
    }
    if (!isCanvasRoot) {
        // The object's own local position moves the element on top of its anchoring, so
        // position animations work on the UI too.
        const Vector3& moved = object.transform().localPosition();
        rect.x += moved.x;
        rect.y += moved.y;
    }
    // The local scale works about the pivot; the canvas root is never scaled.
    const Vector2 pivot = rectTransform != nullptr ? rectTransform->pivot : Vector2{0.5f, 0.5f};
    const Vector3 local = isCanvasRoot ? Vector3::One() : object.transform().localScale();
    const Vector2 pivotPoint{rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
    ToScreen map;
    map.scale = {parentMap.scale.x * local.x, parentMap.scale.y * local.y};
    // Chosen so the pivot point lands where the parent's map puts it. With parent scale 2, offset
    // 0, pivot point 50 and local scale 0.5, the new scale is 1 and the offset 50: the point maps
    // to 100 either way.
    map.offset = {parentMap.scale.x * pivotPoint.x * (1.0f - local.x) + parentMap.offset.x,
                  parentMap.scale.y * pivotPoint.y * (1.0f - local.y) + parentMap.offset.y};

    UIElement element;
    element.object = &object;
    element.screenRect = MapRect(rect, map.scale, map.offset);
    element.pixelsPerUnit = {std::abs(map.scale.x), std::abs(map.scale.y)};
    element.canvas = &canvas;
    _elements.push_back(element);
    if (rectTransform != nullptr) rectTransform->_screenRect = element.screenRect;

    // Has to run before the loop below, because each child's rectangle is computed when it is
    // visited. The group gets the rectangle in canvas units, not pixels.
    if (auto* group = object.GetComponent<LayoutGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        group->Arrange(rect);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.GetChild(i);
        // Skipping a child leaves out its whole subtree.
        if (!child->IsDestroyed() && child->activeSelf()) Visit(*child, rect, map, canvas);
    }
}

const UIElement* UILayout::HitTest(Vector2 screenPoint) const {
    // Later elements are drawn on top, so the walk runs backwards. The result points into
    // _elements and is good only until the next Build.
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        if (it->screenRect.Contains(screenPoint) && TakesHits(*it->object)) return &*it;
    }
    return nullptr;
}

}  // namespace sky
