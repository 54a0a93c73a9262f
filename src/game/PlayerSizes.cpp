#include "game/PlayerSizes.h"

#include <algorithm>
#include <cmath>

#include "flow/Character.h"
#include "flow/ViewWidth.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "tower/DropItem.h"
#include "tower/Dropper.h"

namespace skystack {

namespace {
// Animations squash and stretch the figure's look, and predictions are never exact: plan with
// a box this much larger than the hit box on every side.
constexpr float kBodyBerth = 0.02f;
// Drops stay this far inside the column's edge, where side hazards come into view.
constexpr float kEdgeBerth = 0.8f;
}  // namespace

PlayerSizes PlayerSizes::Read(const Character& character, const Dropper& dropper) {
    PlayerSizes sizes;
    if (const auto* hit = character.sceneObject().GetComponentInChildren<sky::BoxCollider2D>()) {
        const sky::Transform& t = hit->transform();
        const sky::Vector3 scale = t.lossyScale();
        sizes.bodyOffset = t.localPosition().XY() + hit->offset();
        sizes.bodyHalf = {std::fabs(hit->size().x * scale.x) * 0.5f + kBodyBerth,
                          std::fabs(hit->size().y * scale.y) * 0.5f + kBodyBerth};
    }
    for (const auto& item : dropper.dropItems) {
        const auto* box = item ? item->GetComponent<sky::BoxCollider2D>() : nullptr;
        if (box == nullptr) continue;
        // A block snaps onto the one below it: it lifts the character by its own height.
        sizes.blockHeight = box->size().y * item->transform().localScale().y;
        break;
    }
    float viewHalfWidth = ViewWidth::kHalfWidth;
    if (const sky::Camera* camera = sky::Camera::main())
        viewHalfWidth = std::min(viewHalfWidth, camera->orthographicSize * camera->aspect());
    sizes.reachHalfWidth = viewHalfWidth - kEdgeBerth;
    return sizes;
}

}  // namespace skystack
