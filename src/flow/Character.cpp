/*
 * Switches the character between two physical states: Die hands the body to physics, and Restart
 * takes it back and undoes what the fall did to it. _hasDied guards the time between, so further
 * hazards and block feedback are ignored until the next Restart. The start position is taken on
 * the first frame, when the character also enrols for restarts.
 */
#include "flow/Character.h"

#include "flow/Danger.h"
#include "flow/GameController.h"
#include "flow/RestartController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

namespace {

constexpr sky::Vector2 kDeathForce{0.0f, 600.0f};
constexpr float kDeathTorqueRange = 600.0f;
// The animator trigger of the short shake that says a block did not lift the character.
constexpr const char* kNotLiftedTrigger = "NotLifted";

}  // namespace

SKY_DEFINE_TYPE(Character) {}

void Character::OnFirstFrame() {
    _startPos = transform().position();
    _body = GetComponent<sky::Rigidbody2D>();
    RestartController::Enrol(*this);
}

void Character::Restart() {
    _hasDied = false;
    if (auto* animator = sceneObject().GetComponentInChildren<sky::Animator>())
        animator->Play("Build");
    if (_body) {
        _body->SetBodyType(sky::Rigidbody2D::BodyType::Kinematic);
        // Rotation and both velocities are left over from the fall; without clearing them the
        // character would begin the new attempt tilted or still moving.
        _body->SetRotation(0.0f);
        _body->SetAngularVelocity(0.0f);
        _body->SetVelocity({0.0f, 0.0f});
    }
    transform().SetPosition(_startPos);
}

void Character::ShowNotLifted() {
    if (_hasDied) return;
    if (auto* animator = sceneObject().GetComponentInChildren<sky::Animator>())
        animator->SetTrigger(kNotLiftedTrigger);
}

void Character::OnTriggerEnter(sky::Collider2D& other) {
    if (const auto* danger = other.sceneObject().GetComponent<Danger>()) Die(*danger);
}

void Character::Die(const Danger& killer) {
    if (_hasDied) return;
    // Set before the controller is told, so anything that asks HasDied during that call already
    // sees the death.
    _hasDied = true;
    sky::Log::Info("FLOW: killed by " + killer.sceneObject().Path());
    if (auto* controller = sky::Find<GameController>()) controller->TouchedDanger();
    if (auto* animator = sceneObject().GetComponentInChildren<sky::Animator>())
        animator->Play("Died");
    if (!_body) return;
    // Must come before the push, since forces and torque do not move a kinematic body.
    _body->SetBodyType(sky::Rigidbody2D::BodyType::Dynamic);
    _body->AddForce(kDeathForce, sky::Rigidbody2D::ForceMode2D::Force);
    // Centred on zero so the spin can go either way: a random value of 0.5 gives no torque, 0.75
    // gives 150 and 0.25 gives -150.
    _body->AddTorque(kDeathTorqueRange * sky::Random::Value() - kDeathTorqueRange * 0.5f);
}

}  // namespace skystack
