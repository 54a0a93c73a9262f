/*
 * Keeps the list of enabled canvases and works out how many screen pixels one reference unit
 * takes. OnEnable and OnDisable add the canvas to and take it from one shared list, which Enabled
 * returns by reference. CanvasSize divides the screen by ScaleFactor, so size and scale agree.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/JoinOrderList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sky {

SKY_DEFINE_TYPE(Canvas) {
    fields.Field("referenceResolution", &Canvas::referenceResolution)
        .Enum("screenMatchMode", &Canvas::screenMatchMode,
              {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", ScreenMatchMode::Expand}})
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {
// Built on the first call, so a canvas can join whatever the order of static initialisation.
JoinOrderList<Canvas>& EnabledCanvases() {
    static JoinOrderList<Canvas> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledCanvases().Members(); }

void Canvas::OnEnable() {
    if (!HasUsableReference()) {
        Log::Warning("UI: the canvas on " + sceneObject().Path() +
                     " has no usable reference resolution; it is drawn unscaled");
    }
    EnabledCanvases().Join(*this);
}

void Canvas::OnDisable() { EnabledCanvases().Leave(*this); }

bool Canvas::HasUsableReference() const {
    return referenceResolution.x > 0.0f && referenceResolution.y > 0.0f;
}

float Canvas::ScaleFactor(Vector2 screenSize) const {
    // Also keeps zero out of the divisions and logarithms below.
    if (!HasUsableReference() || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms makes doubling and halving cancel out. With scales 2 by width and 1 by
    // height and a match of 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41.
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::CanvasSize(Vector2 screenSize) const {
    return screenSize / ScaleFactor(screenSize);
}

}  // namespace sky
