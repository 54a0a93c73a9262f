/*
 * Runs the layout steps that the concrete groups share. Arrange collects the children's present
 * rectangles, lets the virtual Place move them within the padded area, and writes the results back
 * through RectTransform::PlaceAt. PlaceInLine is a ready-made Place for rows and columns. AlignX
 * and AlignY turn the alignment into shares of the spare room.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace sky {

SKY_DEFINE_TYPE(LayoutGroup) {
    using A = LayoutGroup::Alignment;
    fields.Field("paddingLeft", &LayoutGroup::paddingLeft)
        .Field("paddingRight", &LayoutGroup::paddingRight)
        .Field("paddingTop", &LayoutGroup::paddingTop)
        .Field("paddingBottom", &LayoutGroup::paddingBottom)
        .Enum("childAlignment", &LayoutGroup::childAlignment,
              {{"UpperLeft", A::UpperLeft},
               {"UpperCenter", A::UpperCenter},
               {"UpperRight", A::UpperRight},
               {"MiddleLeft", A::MiddleLeft},
               {"MiddleCenter", A::MiddleCenter},
               {"MiddleRight", A::MiddleRight},
               {"LowerLeft", A::LowerLeft},
               {"LowerCenter", A::LowerCenter},
               {"LowerRight", A::LowerRight}});
}

// Relies on the enum's order, three per row from the upper left. MiddleRight is 5: 5 % 3 = 2 gives
// 1 here, and 5 / 3 = 1 gives 0.5 in AlignY.
float LayoutGroup::AlignX() const {
    return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
}

float LayoutGroup::AlignY() const {
    return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
}

void LayoutGroup::Arrange(const Rect& rect) {
    const SceneObject& object = sceneObject();
    std::vector<RectTransform*> placed;
    std::vector<Rect> rects;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject* child = object.GetChild(i);
        // Skipped children take no room, so the others close up.
        if (child->IsDestroyed() || !child->activeSelf()) continue;
        auto* childRect = child->GetComponent<RectTransform>();
        if (childRect == nullptr) continue;
        placed.push_back(childRect);
        rects.push_back(childRect->RectIn(rect));
    }
    // Place can count on at least one child.
    if (placed.empty()) return;
    // y points up, so the bottom padding shifts the origin and the top padding only shortens the
    // height.
    const Rect inner{rect.x + paddingLeft, rect.y + paddingBottom,
                     rect.width - paddingLeft - paddingRight,
                     rect.height - paddingTop - paddingBottom};
    Place(inner, rects);
    // placed and rects share their indices. PlaceAt makes the anchors meet, so RectIn returns the
    // same size on the next run and sizes do not drift.
    for (size_t i = 0; i < placed.size(); ++i) placed[i]->PlaceAt(rects[i], rect);
}

void LayoutGroup::PlaceInLine(const Rect& inner, std::vector<Rect>& children, bool vertical,
                              float spacing, bool stretchAcross) const {
    // Needs a non-empty list, as size() - 1 is unsigned and would wrap.
    float length = spacing * static_cast<float>(children.size() - 1);
    for (const Rect& r : children) length += vertical ? r.height : r.width;
    if (vertical) {
        float top = inner.yMax() - (inner.height - length) * AlignY();
        for (Rect& r : children) {
            if (stretchAcross) r.width = inner.width;
            r.x = inner.x + (inner.width - r.width) * AlignX();
            r.y = top - r.height;
            top = r.y - spacing;
        }
    } else {
        float left = inner.x + (inner.width - length) * AlignX();
        for (Rect& r : children) {
            // Stretching comes before aligning, so no spare room is left on this axis.
            if (stretchAcross) r.height = inner.height;
            r.x = left;
            r.y = inner.yMax() - r.height - (inner.height - r.height) * AlignY();
            left = r.xMax() + spacing;
        }
    }
}

}  // namespace sky
