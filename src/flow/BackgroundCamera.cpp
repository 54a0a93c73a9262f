/*
 * Fits the camera on its object to ViewWidth's orthographic size, checking for a changed screen on
 * the first frame and then late in every frame.
 */
#include "flow/BackgroundCamera.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace skystack {

SKY_DEFINE_TYPE(BackgroundCamera) {}

void BackgroundCamera::OnFirstFrame() {
    if (_fit.ScreenChanged()) ScaleToWidth();
}

void BackgroundCamera::OnLateFrame() {
    if (_fit.ScreenChanged()) ScaleToWidth();
}

void BackgroundCamera::ScaleToWidth() {
    if (auto* camera = GetComponent<sky::Camera>())
        camera->orthographicSize = ViewWidth::OrthographicSize();
}

}  // namespace skystack
