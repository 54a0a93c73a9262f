/*
 * Places the object at the camera's local bottom edge. The orthographic size is half the view's
 * height, so size 9.6 with offset -1 gives local y -10.6.
 */
#include "flow/FollowViewBottom.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace skystack {

SKY_DEFINE_TYPE(FollowViewBottom) { fields.Field("offset", &FollowViewBottom::offset); }

void FollowViewBottom::Follow() {
    const sky::Camera* camera = sceneObject().GetComponentInParent<sky::Camera>();
    if (camera == nullptr) return;
    transform().SetLocalPosition({0.0f, -camera->orthographicSize + offset, 0.0f});
}

}  // namespace skystack
