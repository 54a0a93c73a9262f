/*
 * Builds the bricks once, at creation, and keeps their renderers so that SetColor can tint them
 * later. Positions added after OnCreate get no brick, and a colour set before it reaches none.
 */
#include "tower/BackgroundTower.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace skystack {

namespace {

// Background towers are drawn behind everything of the play area.
constexpr int kSortingOrderBase = -60;

}  // namespace

SKY_DEFINE_TYPE(BackgroundTower) {
    fields.Field("positions", &BackgroundTower::positions);
    fields.Field("_brick", &BackgroundTower::_brick);
}

void BackgroundTower::OnCreate() {
    if (!_brick) {
        // Without positions there is nothing to build, so a missing template is then no error.
        if (!positions.empty()) sky::Log::Error("TOWER: a background tower has no brick template");
        return;
    }
    for (const sky::Vector2& point : positions) {
        sky::SceneObject* brick = sky::Instantiate(*_brick, &sceneObject());
        if (brick == nullptr) continue;
        // Set after parenting and as a world position, so the tower's own placement does not shift
        // the brick.
        brick->transform().SetPosition({point.x, point.y, 0.0f});
        _bricks.emplace_back(brick->GetComponent<sky::SpriteRenderer>());
    }
}

void BackgroundTower::SetColor(const sky::Color& color) {
    for (const sky::Ref<sky::SpriteRenderer>& brick : _bricks) {
        if (brick) brick->color = color;
    }
}

void BackgroundTower::SetIndex(int index) {
    // Index 3 gives order -57; an index of 60 or more would no longer be below 0.
    if (auto* group = GetComponent<sky::SortingGroup>())
        group->sortingOrder = index + kSortingOrderBase;
}

}  // namespace skystack
