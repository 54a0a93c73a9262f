/*
 * Checks that what entered is a hazard with a dynamic body, and destroys the collider's own
 * object; anything without a body or with another body type is left alone.
 */
#include "flow/DangerDestroyer.h"

#include "flow/Danger.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

SKY_DEFINE_TYPE(DangerDestroyer) {}

void DangerDestroyer::OnTriggerEnter(sky::Collider2D& other) {
    if (other.sceneObject().GetComponent<Danger>() == nullptr) return;
    const sky::Rigidbody2D* body = other.attachedRigidbody();
    if (body == nullptr || body->bodyType() != sky::Rigidbody2D::BodyType::Dynamic) return;
    sky::Destroy(&other.sceneObject());
}

}  // namespace skystack
