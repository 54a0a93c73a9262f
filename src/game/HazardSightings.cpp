#include "game/HazardSightings.h"

#include <cmath>
#include <limits>

#include "flow/Danger.h"
#include "flow/DangerIndex.h"
#include "flow/FollowViewBottom.h"
#include "levels/ViewRange.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace skystack {

namespace {
// The band asked of the index is this much wider than the sight, in world units: the exact
// test below decides, with the same arithmetic as for a danger found any other way.
constexpr float kBandSlack = 1.0f;

/// The dangers that can be within `maxHalfHeights` half view heights of the view's centre.
std::vector<Danger*> DangersNearView(float maxHalfHeights) {
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr || camera->orthographicSize <= 0.0f) {
        return DangerIndex::Between(-std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::infinity());
    }
    const float centre = camera->transform().position().y;
    const float reach = maxHalfHeights * camera->orthographicSize + kBandSlack;
    return DangerIndex::Between(centre - reach, centre + reach);
}
}  // namespace

std::vector<HazardSighting> SightHazards(float maxHalfHeights) {
    std::vector<HazardSighting> sightings;
    for (const Danger* danger : DangersNearView(maxHalfHeights)) {
        if (danger->GetComponent<FollowViewBottom>() != nullptr) continue;
        const sky::Transform& t = danger->transform();
        if (HalfHeightsFromView(t.position()) > maxHalfHeights) continue;
        const sky::Vector3 scale = t.lossyScale();
        const float angle = t.eulerAngles().z * sky::kDeg2Rad;
        for (const sky::BoxCollider2D* box :
             danger->sceneObject().GetComponents<sky::BoxCollider2D>()) {
            if (!box->enabled()) continue;
            const sky::Vector3 centre = t.TransformPoint({box->offset().x, box->offset().y, 0.0f});
            const sky::Vector2 half{std::fabs(box->size().x * scale.x) * 0.5f,
                                    std::fabs(box->size().y * scale.y) * 0.5f};
            sightings.push_back({box, OrientedBox{centre.XY(), half, angle}});
        }
    }
    return sightings;
}

}  // namespace skystack
