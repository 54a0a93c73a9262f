#include "levels/ViewRange.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace skystack {

namespace {
// In half view heights from the view's centre: two screens above and below the view, so a hazard
// is back in place long before it can reach anything on screen.
constexpr float kAwakeHalfHeights = 5.0f;
}  // namespace

float HalfHeightsFromView(const sky::Vector3& point) {
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr || camera->orthographicSize <= 0.0f) return 0.0f;
    return std::fabs(point.y - camera->transform().position().y) / camera->orthographicSize;
}

bool FarFromView(const sky::Vector3& point) {
    return HalfHeightsFromView(point) > kAwakeHalfHeights;
}

}  // namespace skystack
