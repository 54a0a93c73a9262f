#include "tower/DropItem.h"

#include <limits>

#include "flow/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "tower/Tower.h"

namespace skystack {

namespace {

// A block further than this below the camera's centre connects without lifting the character.
constexpr float kLiftViewDepth = 10.6f;
// Where the character stands above the block that lifted it.
constexpr float kCharacterLift = 0.3f;

sky::Vector2 BoxSize(const DropItem& item) {
    const auto* box = item.GetComponent<sky::BoxCollider2D>();
    return box != nullptr ? box->size() : sky::Vector2{};
}

}  // namespace

SKY_DEFINE_TYPE(DropItem) {
    fields.Field("_canCollide", &DropItem::_canCollide);
    fields.Field("_isFrozen", &DropItem::_isFrozen);
}

void DropItem::OnFirstFrame() {
    _body = GetComponent<sky::Rigidbody2D>();
    if (_body && _body->bodyType() == sky::Rigidbody2D::BodyType::Static) {
        _isFrozen = true;
        return;
    }
    if (!_isFrozen) TryToConnect();
}

void DropItem::TryToConnect() {
    DropItem* hit = GetHitItem();
    auto* tower = sky::Find<Tower>();
    if (hit == nullptr) {
        sky::Log::Info("Can't connect");
        if (auto* character = sky::Find<Character>()) character->ShowNotLifted();
        // Nothing tracks the block otherwise; the tower removes it once it is out of play.
        if (tower != nullptr) tower->TrackUnconnected(*this);
        return;
    }
    const float hitHalfHeight = BoxSize(*hit).y * hit->transform().localScale().y * 0.5f;
    const float ownHalfHeight = BoxSize(*this).y * 0.5f;  // this block's own scale is not applied
    const sky::Vector3 position = transform().position();
    transform().SetPosition(
        {position.x, hit->transform().position().y + hitHalfHeight + ownHalfHeight, 0.0f});
    if (tower != nullptr) {
        tower->Connect(*this);
    } else {
        sky::Log::Error("TOWER: no Tower in the scene; the block freezes on its own");
        Freeze();
    }
}

DropItem* DropItem::GetHitItem() const {
    const float radius = BoxSize(*this).x * transform().localScale().x * 0.5f;
    // Only the tower's frozen blocks can take this one: the level below it is not cast against.
    const auto connectable = [this](const sky::Collider2D& collider) {
        const auto* item = collider.sceneObject().GetComponent<DropItem>();
        return item != nullptr && item != this && item->IsFrozen() && item->CanCollide();
    };
    const sky::RaycastHit2D hit = sky::Physics2D::CircleCast(
        transform().position().XY(), radius, {0.0f, -1.0f}, std::numeric_limits<float>::max(),
        sky::Physics2D::kDefaultRaycastLayers, connectable);
    // The nearest; equal distances keep the colliders' creation order.
    return hit ? hit.collider->sceneObject().GetComponent<DropItem>() : nullptr;
}

void DropItem::Freeze() {
    auto* character = sky::Find<Character>();
    if (character != nullptr && !character->HasDied()) {
        sky::Camera* camera = sky::Camera::main();
        const sky::Vector3 position = transform().position();
        if (camera != nullptr && position.y > camera->transform().position().y - kLiftViewDepth) {
            character->transform().SetPosition(position + sky::Vector3{0.0f, kCharacterLift, 0.0f});
        } else {
            sky::Log::Info("Can't connect out of view");
            character->ShowNotLifted();
        }
    }
    if (_body) {
        _body->SetBodyType(sky::Rigidbody2D::BodyType::Static);
        _body->SetCollisionDetection(sky::Rigidbody2D::CollisionDetection::Discrete);
    }
    _isFrozen = true;
}

void DropItem::MakeItFall() {
    _isFrozen = false;
    _canCollide = false;
    if (!_body) return;
    _body->SetBodyType(sky::Rigidbody2D::BodyType::Dynamic);
    _body->SetFreezeRotation(false);
}

}  // namespace skystack
