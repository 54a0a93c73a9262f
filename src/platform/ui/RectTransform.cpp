/*
 * Converts between anchored placement and plain rectangles. RectIn computes the rectangle from the
 * anchors, pivot, position and size; PlaceAt is its inverse for a wanted rectangle and overwrites
 * all of these but the pivot.
 */
#include "platform/ui/RectTransform.h"

namespace sky {

SKY_DEFINE_TYPE(RectTransform) {
    fields.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 min{parent.x + parent.width * anchorMin.x,
                      parent.y + parent.height * anchorMin.y};
    const Vector2 max{parent.x + parent.width * anchorMax.x,
                      parent.y + parent.height * anchorMax.y};
    const Vector2 span = max - min;
    const Vector2 size = span + sizeDelta;
    // The pivot is applied twice, to the anchor span here and to the element's size below. In a
    // parent 200 wide at x 0, default values give a pivot point at 100 and a left edge at 50.
    const Vector2 pivotPoint{min.x + span.x * pivot.x + anchoredPosition.x,
                             min.y + span.y * pivot.y + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::PlaceAt(const Rect& rect, const Rect& parent) {
    // Both anchors meet at the top-left corner, so the span is zero and sizeDelta is the whole
    // size.
    anchorMin = {0.0f, 1.0f};
    anchorMax = {0.0f, 1.0f};
    sizeDelta = {rect.width, rect.height};
    const Vector2 pivotPoint{rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
    anchoredPosition = pivotPoint - Vector2{parent.x, parent.yMax()};
}

}  // namespace sky
