/*
 * Starts a level in the loaded scene and compares the heights its hazards cover with two bands:
 * what the figure can climb through in the calm seconds, and the part of the start view behind the
 * HUD. Prepare comes first, since it works out the top of the reach that CheckLevel compares
 * against; CheckLevel can then run for one level after another, loading each itself. Only heights
 * are compared, so a hazard far to the side counts like one straight above.
 */
#include "game/OpeningCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flow/Character.h"
#include "flow/Danger.h"
#include "flow/GameController.h"
#include "levels/Cannon.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "levels/MoveLeftToRight.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UILayout.h"
#include "tower/DropItem.h"
#include "tower/DropTrigger.h"
#include "tower/Dropper.h"
#include "ui/LevelTime.h"

namespace skystack {

namespace {

// The figure's own height above where it stands, world units.
constexpr float kFigureHeight = 0.75f;
// The half size of a cannon's shot as it leaves the muzzle, world units.
constexpr float kShotHalfSize = 0.5f;
constexpr const char* kMissingParts =
    "the game scene lacks its Character, Dropper, GameController, LevelCreator or main camera; "
    "level openings cannot be checked";

struct Span {
    float low = 0.0f;
    float high = 0.0f;
};

/// The heights a hazard covers: its colliders' extent in any rotation, plus the vertical
/// sweep of a slider that carries it.
Span SpanOf(const sky::SceneObject& hazard) {
    float radius = 0.0f;
    const sky::Vector3 scale = hazard.transform().lossyScale();
    for (const auto* box : hazard.GetComponents<sky::BoxCollider2D>()) {
        const float w = box->size().x * scale.x;
        const float h = box->size().y * scale.y;
        // Half the diagonal covers the box at whatever angle it turns: 3 by 4 gives 2.5, where
        // half the height alone would give 2.
        radius = std::max(radius, std::hypot(w, h) * 0.5f + box->offset().Length());
    }
    float sweep = 0.0f;
    // Starts at the hazard itself and goes up to the root; the sweeps of nested sliders add up,
    // and the sign of a distance does not matter.
    for (const sky::SceneObject* at = &hazard; at != nullptr; at = at->parent()) {
        if (const auto* slider = at->GetComponent<MoveLeftToRight>())
            sweep += std::fabs(slider->moveDistanceY);
    }
    const float y = hazard.transform().position().y;
    // The sweep widens both ends, whichever way the slider sets off: y 10, radius 1 and a distance
    // of -2 give 7 to 13.
    return {y - radius - sweep, y + radius + sweep};
}

bool IsBelow(const sky::SceneObject& object, const sky::SceneObject& root) {
    for (const sky::SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

/// The lowest screen y of anything the HUD draws, in pixels; the screen's height without one.
float HudBottomOnScreen(const sky::SceneObject& hud) {
    sky::UILayout layout;
    const sky::Vector2 screen{static_cast<float>(sky::Screen::width()),
                              static_cast<float>(sky::Screen::height())};
    layout.Build(screen);
    // Starts at the top edge, as y grows upwards, so a HUD graphic can only pull it down.
    float bottom = screen.y;
    for (const sky::UIElement& element : layout.elements()) {
        const auto* graphic = element.object->GetComponent<sky::UIGraphic>();
        if (graphic == nullptr || !graphic->IsActiveAndEnabled()) continue;
        if (IsBelow(*element.object, hud)) bottom = std::min(bottom, element.screenRect.y);
    }
    return bottom;
}

std::string Number(float value) {
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

bool OpeningCheck::Prepare(std::vector<std::string>& problems) {
    const Character* figure = sky::Find<Character>();
    const Dropper* dropper = sky::Find<Dropper>();
    if (figure == nullptr || dropper == nullptr || sky::Find<GameController>() == nullptr ||
        sky::Find<LevelCreator>() == nullptr || sky::Camera::main() == nullptr) {
        problems.emplace_back(kMissingParts);
        return false;
    }
    // Only the first drop item is measured; without one, or without a box on it, the height stays
    // 0 and the climb adds nothing to the reach.
    float blockHeight = 0.0f;
    if (!dropper->dropItems.empty() && dropper->dropItems.front()) {
        if (const auto* box = dropper->dropItems.front()->GetComponent<sky::BoxCollider2D>())
            blockHeight = box->size().y;
    }
    // Holding the press drops a block every repeat interval and lifts the figure by each.
    const float climb = kCalmSeconds / DropTrigger::kRepeatInterval * blockHeight;
    // With an interval of 0.2 s and blocks 0.5 high, say, the climb is 2 / 0.2 * 0.5 = 5, so a
    // figure starting at 1 reaches 6.75.
    _reachTop = figure->transform().position().y + climb + kFigureHeight;
    return true;
}

void OpeningCheck::CheckLevel(LevelData& level, std::vector<std::string>& problems) const {
    GameController* controller = sky::Find<GameController>();
    const LevelCreator* creator = sky::Find<LevelCreator>();
    if (controller == nullptr || creator == nullptr) return;
    controller->LoadLevel(&level);  // the restart puts the camera at its start; the HUD shows
    const sky::Camera* camera = sky::Camera::main();
    const LevelTime* hud = sky::Find<LevelTime>();
    if (camera == nullptr) return;
    const float viewTop = camera->transform().position().y + camera->orthographicSize;
    float hudBottom = viewTop;
    if (hud != nullptr) {
        const float screenY = HudBottomOnScreen(hud->sceneObject());
        // The HUD's edge is in pixels, so it is turned into a world height to compare with the
        // hazards.
        hudBottom = camera->ScreenToWorldPoint({0.0f, screenY, 0.0f}).y;
    }

    std::vector<std::pair<const sky::SceneObject*, Span>> hazards;
    for (const Danger* danger : creator->sceneObject().GetComponentsInChildren<Danger>())
        hazards.emplace_back(&danger->sceneObject(), SpanOf(danger->sceneObject()));
    for (const Cannon* cannon : creator->sceneObject().GetComponentsInChildren<Cannon>()) {
        const float y = cannon->transform().position().y;
        // A cannon counts by its shot, not by its own colliders: at y 8 it covers 7.5 to 8.5.
        hazards.emplace_back(&cannon->sceneObject(), Span{y - kShotHalfSize, y + kShotHalfSize});
    }
    const std::string where = "level " + level.assetName + ": hazard ";
    for (const auto& [object, span] : hazards) {
        // The reach is tested first, so a hazard within it is not also reported as under the HUD.
        if (span.low < _reachTop) {
            problems.push_back(where + object->Path() + " is within reach of the start (down to " +
                               Number(span.low) + ", the figure reaches " + Number(_reachTop) +
                               " in its first " + Number(kCalmSeconds) + " s)");
        } else if (span.high > hudBottom && span.low < viewTop) {
            // An overlap with part of the band is enough: with the HUD from 8 to 10, a span of 7
            // to 8.5 is reported, one of 10 to 11 is not.
            problems.push_back(where + object->Path() + " starts under the HUD (" +
                               Number(span.low) + " to " + Number(span.high) + ", the HUD covers " +
                               Number(hudBottom) + " to " + Number(viewTop) + ")");
        }
    }
}

}  // namespace skystack
