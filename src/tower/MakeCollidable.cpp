/*
 * Compares the object's height with the main camera's on each frame and switches its collider,
 * dimming the sprite to match. The collider's enabled flag is the only record of the state, so the
 * colour is written just when that flag changes.
 */
#include "tower/MakeCollidable.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace skystack {

namespace {

// Objects collide only below this height above the camera's centre.
constexpr float kCollideHeight = 3.0f;
constexpr float kDisabledAlpha = 0.25f;

}  // namespace

SKY_DEFINE_TYPE(MakeCollidable) {}

void MakeCollidable::OnFirstFrame() {
    _collider = GetComponent<sky::Collider2D>();
    _sprite = GetComponent<sky::SpriteRenderer>();
    if (_sprite) {
        _enabledColor = _sprite->color;
        _disabledColor = _enabledColor;
        // Scaled, not replaced, so a sprite authored at alpha 0.8 fades to 0.2.
        _disabledColor.a *= kDisabledAlpha;
    }
}

void MakeCollidable::OnFrame() {
    sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr) return;
    // The limit itself is excluded: with the camera at y 10, an object at 12.9 collides and one at
    // 13 does not.
    if (transform().position().y < camera->transform().position().y + kCollideHeight) {
        EnableCollider();
    } else {
        DisableCollider();
    }
}

void MakeCollidable::EnableCollider() {
    if (!_collider || _collider->enabled()) return;
    _collider->SetEnabled(true);
    if (_sprite) _sprite->color = _enabledColor;
}

void MakeCollidable::DisableCollider() {
    if (!_collider || !_collider->enabled()) return;
    _collider->SetEnabled(false);
    if (_sprite) _sprite->color = _disabledColor;
}

}  // namespace skystack
