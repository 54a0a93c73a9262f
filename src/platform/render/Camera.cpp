/*
 * Converts points between world, viewport and screen space for an orthographic view, and keeps the
 * enabled cameras in the order they joined. The point conversions chain through viewport space,
 * while the matrix folds the same mapping into one affine step for drawing. Enabling and disabling
 * a camera changes the shared list that main() and AllCameras() read.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/JoinOrderList.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"

namespace sky {

namespace {
// A local static is built on first use, so it is ready whichever file's statics are initialised
// first.
JoinOrderList<Camera>& Enabled() {
    static JoinOrderList<Camera> cameras;
    return cameras;
}

// With size 5 on a 1280 x 720 screen this gives about (8.89, 5).
Vector2 HalfExtents(const Camera& camera) {
    return {camera.orthographicSize * camera.aspect(), camera.orthographicSize};
}
}  // namespace

SKY_DEFINE_TYPE(Camera) {
    fields.Field("orthographicSize", &Camera::orthographicSize);
    fields.Field("backgroundColor", &Camera::backgroundColor);
    fields.Enum("clearMode", &Camera::clearMode,
                {{"SolidColor", ClearMode::SolidColor}, {"Nothing", ClearMode::Nothing}});
    fields.Field("depth", &Camera::depth);
    fields.Field("isMain", &Camera::isMain);
    fields.Field("cullingMask", &Camera::cullingMask);
    fields.Field("overScreenOverlays", &Camera::overScreenOverlays);
    fields.Field("passesUnderObjects", &Camera::passesUnderObjects);
}

float Camera::aspect() const {
    // Cast before dividing: 1280 / 720 in integers would give 1.
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::pixelsPerUnit() const {
    // 720 pixels at size 5 give 72 pixels per unit; a size of zero or less gives 0 instead of
    // dividing by it.
    return orthographicSize > 0.0f
               ? static_cast<float>(Screen::height()) / (2.0f * orthographicSize)
               : 0.0f;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPx) const {
    return {screenPx.x / static_cast<float>(Screen::width()),
            screenPx.y / static_cast<float>(Screen::height()), screenPx.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(Screen::width()),
            viewport.y * static_cast<float>(Screen::height()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 half = HalfExtents(*this);
    // Viewport 0..1 becomes -1..1 around the centre: x = 0.75 with a half width of 8 gives 4 units
    // to the right.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                        viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector2 half = HalfExtents(*this);
    const Transform& t = transform();
    // Undoes ViewportToWorldPoint in reverse order: first the position, then the rotation.
    const Vector3 local = t.rotation().Inverse() * (world - t.position());
    // A view without area has no scale to divide by, so each point lands in its centre.
    if (half.x <= 0.0f || half.y <= 0.0f) return {0.5f, 0.5f, local.z};
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPx) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPx));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// The columns are the world axes seen from the camera, times pixels per unit; the translation puts
// the camera's own position at the screen's centre, (640, 360) on a 1280 x 720 screen.
Affine2 Camera::WorldToScreenMatrix() const {
    const Transform& t = transform();
    const Quaternion inverse = t.rotation().Inverse();
    const float k = pixelsPerUnit();
    const Vector3 ex = inverse * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 ey = inverse * Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 origin = inverse * t.position();
    const float halfW = static_cast<float>(Screen::width()) * 0.5f;
    const float halfH = static_cast<float>(Screen::height()) * 0.5f;
    return {k * ex.x, k * ex.y, k * ey.x, k * ey.y, halfW - k * origin.x, halfH - k * origin.y};
}

Camera* Camera::main() {
    for (Camera* camera : Enabled().Members()) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorts a copy, so the enable order that main() relies on stays as it is.
    std::vector<Camera*> sorted = Enabled().Members();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

void Camera::OnEnable() { Enabled().Join(*this); }

void Camera::OnDisable() { Enabled().Leave(*this); }

}  // namespace sky
