#include "game/HazardSightings.h"

#include <cmath>

#include "flow/Danger.h"
#include "flow/FollowViewBottom.h"
#include "levels/ViewRange.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"

namespace skystack {

std::vector<HazardSighting> SightHazards(float maxHalfHeights) {
    std::vector<HazardSighting> sightings;
    for (const Danger* danger : sky::FindAll<Danger>()) {
        if (danger->GetComponent<FollowViewBottom>() != nullptr) continue;
        const sky::Transform& t = danger->transform();
        if (HalfHeightsFromView(t.position()) > maxHalfHeights) continue;
        const sky::Vector3 scale = t.lossyScale();
        const float angle = t.eulerAngles().z * sky::kDeg2Rad;
        for (const sky::BoxCollider2D* box :
             danger->sceneObject().GetComponents<sky::BoxCollider2D>()) {
            if (!box->enabled()) continue;
            const sky::Vector3 centre = t.TransformPoint({box->offset.x, box->offset.y, 0.0f});
            const sky::Vector2 half{std::fabs(box->size.x * scale.x) * 0.5f,
                                    std::fabs(box->size.y * scale.y) * 0.5f};
            sightings.push_back({box, OrientedBox{centre.XY(), half, angle}});
        }
    }
    return sightings;
}

}  // namespace skystack
