/*
 * Polls the body each frame until it turns dynamic, then activates the target and disables itself,
 * so this happens once. A body or target missing at the first frame is logged; one lost later just
 * ends the polling.
 */
#include "sound/ArmWhenFalling.h"

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

SKY_DEFINE_TYPE(ArmWhenFalling) { fields.Field("target", &ArmWhenFalling::target); }

void ArmWhenFalling::OnFirstFrame() {
    _body = GetComponent<sky::Rigidbody2D>();
    if (!_body || !target) {
        sky::Log::Warning("SOUND: " + sceneObject().Path() +
                          " (ArmWhenFalling) needs a Rigidbody2D on its object and a target");
        SetEnabled(false);
    }
}

void ArmWhenFalling::OnFrame() {
    const sky::Rigidbody2D* body = _body.Get();
    sky::SceneObject* armed = target.Get();
    if (body == nullptr || armed == nullptr) {
        SetEnabled(false);
        return;
    }
    if (body->bodyType() != sky::Rigidbody2D::BodyType::Dynamic) return;
    armed->SetActive(true);
    SetEnabled(false);
}

}  // namespace skystack
