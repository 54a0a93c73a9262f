/*
 * Hides an object while its box, projected to the screen, overlaps an active UI area, and shows it
 * again otherwise.
 */
#include "ui/HideUnderUI.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace skystack {

SKY_DEFINE_TYPE(HideUnderUI) {
    fields.Field("target", &HideUnderUI::target);
    fields.Field("area", &HideUnderUI::area);
    fields.Field("halfSize", &HideUnderUI::halfSize);
}

void HideUnderUI::OnLateFrame() {
    sky::SceneObject* shown = target.Get();
    const sky::Camera* camera = sky::Camera::main();
    if (shown == nullptr || camera == nullptr) return;
    // A missing or inactive area leaves this false, so the target is shown.
    bool covered = false;
    if (const sky::RectTransform* ui = area.Get();
        ui != nullptr && ui->sceneObject().activeInHierarchy()) {
        const sky::Vector3 centre = shown->transform().position();
        const sky::Vector3 extent{halfSize.x, halfSize.y, 0.0f};
        const sky::Vector3 low = camera->WorldToScreenPoint(centre - extent);
        const sky::Vector3 high = camera->WorldToScreenPoint(centre + extent);
        const sky::Rect& band = ui->screenRect();
        // Taking min and max makes the test independent of which corner projects lower. Touching
        // edges do not count: a box ending at x 100 is clear of a band starting at 100.
        covered = std::max(low.x, high.x) > band.x && std::min(low.x, high.x) < band.xMax() &&
                  std::max(low.y, high.y) > band.y && std::min(low.y, high.y) < band.yMax();
    }
    // Equal values mean a mismatch, either active while covered or inactive while clear.
    if (shown->activeSelf() == covered) shown->SetActive(!covered);
}

}  // namespace skystack
