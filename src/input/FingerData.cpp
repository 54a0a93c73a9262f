/*
 * Converts screen positions in two ways: through the manager's target camera to world and viewport
 * points, and through the display's reported dpi to inches and centimetres. Camera and dpi are
 * looked up on each call, so a change of either takes effect at once. Without a camera the input
 * comes back unchanged, while pixels without a dpi become (0, 0).
 */
#include "input/FingerData.h"

#include "input/MultitouchManager.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace skystack {

namespace {
const sky::Camera* TargetCamera() {
    MultitouchManager* manager = MultitouchManager::script();
    const sky::Camera* camera = manager != nullptr ? manager->targetCamera.Get() : nullptr;
    if (camera == nullptr) {
        // The flag outlives the call, so conversions made every frame do not flood the log.
        static sky::EngineLocal<bool> warned;
        if (!warned.Get()) {
            warned.Get() = true;
            sky::Log::Warning(
                "Finger positions need a MultitouchManager with a targetCamera; world and "
                "viewport positions are the screen positions for now");
        }
    }
    return camera;
}
}  // namespace

sky::Vector2 FingerData::GetPosInCentimeters() const {
    const float dpi = sky::Screen::reportedDpi();
    if (dpi <= 0.0f) return {};
    // Pixels over dpi are inches, and inches over 0.3937 are centimetres: 200 pixels at 100 dpi
    // are 2 inches, about 5.08 cm.
    return {pos.x / dpi / _oneCentimeterInInches, pos.y / dpi / _oneCentimeterInInches};
}

sky::Vector2 FingerData::ScreenToWorldPoint(sky::Vector2 screen) {
    const sky::Camera* camera = TargetCamera();
    if (camera == nullptr) return screen;
    const sky::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

sky::Vector2 FingerData::ScreenToViewPortPoint(sky::Vector2 screen) {
    const sky::Camera* camera = TargetCamera();
    if (camera == nullptr) return screen;
    const sky::Vector3 viewport = camera->ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return {viewport.x, viewport.y};
}

sky::Vector2 FingerData::ScreenToInches(sky::Vector2 screen) {
    const float dpi = sky::Screen::reportedDpi();
    if (dpi <= 0.0f) return {};
    return {screen.x / dpi, screen.y / dpi};
}

sky::Vector2 FingerData::InchesToCentimeters(sky::Vector2 inches) {
    return {inches.x / _oneCentimeterInInches, inches.y / _oneCentimeterInInches};
}

sky::Vector2 FingerData::CentimetersToScreen(sky::Vector2 centimeters) {
    const float dpi = sky::Screen::reportedDpi();
    // The dpi is a factor here, not a divisor, so a dpi of 0 needs no guard and gives (0, 0).
    return {centimeters.x * _oneCentimeterInInches * dpi,
            centimeters.y * _oneCentimeterInInches * dpi};
}

}  // namespace skystack
