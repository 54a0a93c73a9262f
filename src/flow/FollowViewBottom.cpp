#include "flow/FollowViewBottom.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace skystack {

SKY_DEFINE_TYPE(FollowViewBottom) { fields.Field("offset", &FollowViewBottom::offset); }

void FollowViewBottom::Follow() {
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr) return;
    const sky::Vector3 centre = camera->transform().position();
    const float z = transform().position().z;
    transform().SetPosition({centre.x, centre.y - camera->orthographicSize + offset, z});
}

}  // namespace skystack
