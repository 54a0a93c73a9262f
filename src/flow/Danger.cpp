/*
 * Keeps itself in DangerIndex while enabled, and leaves splats where the character touches it.
 * Each trigger contact goes through a cooldown and a line cast that finds the point on the
 * hazard's surface; the splat is then placed there, attached to the hazard and queued in _splats,
 * oldest first.
 */
#include "flow/Danger.h"

#include "flow/Character.h"
#include "flow/DangerIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace skystack {

namespace {

constexpr float kBloodCooldown = 0.1f;
constexpr float kBloodDepth = 0.2f;
// Splats a hazard keeps; a new one beyond this takes the place of the oldest.
constexpr size_t kMaxSplats = 20;

sky::Vector2 MoveTowards(sky::Vector2 from, sky::Vector2 to, float maxDistance) {
    const sky::Vector2 delta = to - from;
    const float distance = delta.Length();
    // Also covers a zero distance, which would otherwise divide by zero below.
    if (distance <= maxDistance || distance == 0.0f) return to;
    return from + delta * (maxDistance / distance);
}

}  // namespace

SKY_DEFINE_TYPE(Danger) {
    fields.Field("_blood", &Danger::_blood);
    fields.Field("_mask", &Danger::_mask);
}

void Danger::OnEnable() { DangerIndex::Add(*this); }

void Danger::OnDisable() { DangerIndex::Remove(*this); }

void Danger::OnTriggerStay(sky::Collider2D& other) {
    if (!_blood) return;
    // The Character is looked for on the parent of the touching collider's object, so a collider
    // without a parent leaves no blood.
    sky::SceneObject* parent = other.sceneObject().parent();
    if (parent == nullptr) return;
    if (auto* character = parent->GetComponent<Character>()) AddBlood(*character);
}

void Danger::AddBlood(const Character& character) {
    const float now = static_cast<float>(sky::Time::realtimeSinceStartup());
    if (now - _lastBloodAddTime < kBloodCooldown) return;
    // Taken before the cast, so a cast that misses uses up the cooldown too and casts stay limited
    // to the same rate.
    _lastBloodAddTime = now;

    const sky::RaycastHit2D hit = sky::Physics2D::Linecast(character.transform().position().XY(),
                                                           transform().position().XY(), _mask);
    // Something else in the mask may lie between the two; a splat belongs only on this very
    // object.
    if (!hit || &hit.collider->sceneObject() != &sceneObject()) return;

    // Sinks the splat into the surface: the target is one normal's length inside, and the step
    // stops after 0.2 units.
    const sky::Vector2 at = MoveTowards(hit.point, hit.point - hit.normal, kBloodDepth);
    sky::SceneObject* splat = sky::Instantiate(*_blood);
    if (splat == nullptr) return;
    splat->transform().SetPosition({at.x, at.y, 0.0f});
    splat->transform().SetLocalScale(sky::Vector3::One() * (1.0f + 0.5f * sky::Random::Value()));
    // The splat moves and turns with the hazard from now on.
    splat->SetParent(&sceneObject(), true);
    _splats.emplace_back(splat);
    if (_splats.size() > kMaxSplats) {
        // The splat may already be gone, but its entry still has to leave the queue.
        if (_splats.front()) sky::Destroy(_splats.front().Get());
        _splats.pop_front();
    }
}

}  // namespace skystack
