#include "flow/BackgroundCamera.h"

#include "flow/ViewWidth.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace skystack {

SKY_DEFINE_TYPE(BackgroundCamera) {}

void BackgroundCamera::OnFirstFrame() { ScaleToWidth(); }

void BackgroundCamera::ScaleToWidth() {
    if (auto* camera = GetComponent<sky::Camera>())
        camera->orthographicSize = ViewWidth::OrthographicSize();
}

}  // namespace skystack
