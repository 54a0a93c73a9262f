#include "tower/Tower.h"

#include <algorithm>

#include "flow/GameController.h"
#include "flow/RestartController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "tower/BackgroundTower.h"
#include "tower/DropItem.h"

namespace skystack {

namespace {

// Blocks further than this below the camera's centre are destroyed.
constexpr float kCleanUpDepth = 15.0f;
constexpr size_t kMaxBackgroundTowers = 4;
// Each older background tower moves this far from the start colour to the end colour.
constexpr float kColorStepPerTower = 0.25f;
// The push each block gets at a collapse, so that even a straight stack visibly comes down:
// sideways speed, world units per second, and spin, degrees per second (each up to).
constexpr float kCollapseSideSpeed = 2.0f;
constexpr float kCollapseSpin = 120.0f;

/// Sends a falling block sideways (alternating sides up the tower) with a little spin.
void PushAside(DropItem& item, size_t index) {
    sky::Rigidbody2D* body = item.GetBody();
    if (body == nullptr) return;
    const float side = index % 2 == 0 ? 1.0f : -1.0f;
    body->SetVelocity({side * kCollapseSideSpeed * sky::Random::Range(0.5f, 1.0f), 0.0f});
    body->SetAngularVelocity(sky::Random::Range(-kCollapseSpin, kCollapseSpin));
}

/// Destroys the entries below `lineY`, keeping the order of the rest. Destroyed entries
/// count as gone too.
void RemoveBelow(std::vector<sky::Ref<DropItem>>& items, float lineY) {
    std::erase_if(items, [lineY](const sky::Ref<DropItem>& item) {
        if (!item) return true;
        if (item->transform().position().y >= lineY) return false;
        sky::Destroy(&item->sceneObject());
        return true;
    });
}

/// Destroys the objects of the entries still alive and empties the list.
template <class T>
void DestroyAll(std::vector<sky::Ref<T>>& entries) {
    for (const sky::Ref<T>& entry : entries) {
        if (entry) sky::Destroy(&entry->sceneObject());
    }
    entries.clear();
}

/// The entries still alive, in order.
template <class T>
std::vector<T*> LiveEntries(const std::vector<sky::Ref<T>>& entries) {
    std::vector<T*> live;
    for (const sky::Ref<T>& entry : entries) {
        if (entry) live.push_back(entry.Get());
    }
    return live;
}

}  // namespace

SKY_DEFINE_TYPE(Tower) {
    fields.Inherit<PlayStateScript>();
    fields.Field("backgroundTower", &Tower::backgroundTower);
    fields.Field("_backgroundTowerColorStart", &Tower::_backgroundTowerColorStart);
    fields.Field("_backgroundTowerColorEnd", &Tower::_backgroundTowerColorEnd);
    fields.Field("_gameController", &Tower::_gameController);
}

void Tower::OnPlayScriptFirstFrame() {
    RestartController::Enrol(*this);
    if (_gameController) _gameController->LevelLoaded.Subscribe(this, &Tower::OnLevelLoaded);
}

void Tower::OnPlayScriptDestroy() {
    if (_gameController) _gameController->LevelLoaded.Unsubscribe(this, &Tower::OnLevelLoaded);
}

void Tower::StartPlaying() {
    AddPlayRoutine(StartRoutine(CleanUp()));
    BuildBackgroundTower();
}

void Tower::Connect(DropItem& item) {
    item.Freeze();
    _allPositions.push_back(item.transform().position().XY());
    _lastConnected = &item;
    _allItems.emplace_back(&item);
}

void Tower::TrackUnconnected(DropItem& item) { _unconnectedItems.emplace_back(&item); }

void Tower::MakeThemFall() {
    for (size_t i = 0; i < _allItems.size(); ++i) {
        DropItem* item = _allItems[i].Get();
        if (item == nullptr) continue;
        item->MakeItFall();
        PushAside(*item, i);
    }
}

void Tower::Restart() {
    _lastConnected = nullptr;
    RemoveAll();
}

void Tower::RemoveAll() {
    DestroyAll(_allItems);
    DestroyAll(_unconnectedItems);
}

std::vector<DropItem*> Tower::ConnectedItems() const { return LiveEntries(_allItems); }

std::vector<BackgroundTower*> Tower::BackgroundTowers() const {
    return LiveEntries(_backgroundTowers);
}

sky::Routine Tower::CleanUp() {
    for (;;) {
        if (sky::Camera* camera = sky::Camera::main()) {
            const float lineY = camera->transform().position().y - kCleanUpDepth;
            RemoveBelow(_allItems, lineY);
            RemoveBelow(_unconnectedItems, lineY);
        }
        co_await sky::NextFrame();
    }
}

void Tower::OnLevelLoaded(LevelData* /*levelData*/) { RemoveBackgroundTowers(); }

void Tower::BuildBackgroundTower() {
    if (!backgroundTower) {
        sky::Log::Error(
            "TOWER: no backgroundTower template; the attempt leaves no background tower");
        _allPositions.clear();
        return;
    }
    // The positions go in before the clone enters the scene: it builds its bricks as it is created.
    std::unique_ptr<sky::SceneObject> detached =
        sky::Engine::CloneDetached(backgroundTower->sceneObject());
    auto* built = detached->GetComponent<BackgroundTower>();
    built->positions = _allPositions;
    sky::Engine& engine = sky::Engine::Current();
    engine.Adopt(std::move(detached), engine.ActiveScene());
    _backgroundTowers.insert(_backgroundTowers.begin(), built);
    _allPositions.clear();
    RecolorTowers();
}

void Tower::RecolorTowers() {
    std::erase_if(_backgroundTowers, [](const sky::Ref<BackgroundTower>& tower) { return !tower; });
    if (_backgroundTowers.size() > kMaxBackgroundTowers) {
        if (BackgroundTower* oldest = _backgroundTowers.back().Get())
            sky::Destroy(&oldest->sceneObject());
        _backgroundTowers.pop_back();
    }
    for (size_t i = 0; i < _backgroundTowers.size(); ++i) {
        const float t = kColorStepPerTower * static_cast<float>(i);  // clamped by Lerp
        _backgroundTowers[i]->SetColor(
            sky::Color::Lerp(_backgroundTowerColorStart, _backgroundTowerColorEnd, t));
        _backgroundTowers[i]->SetIndex(-static_cast<int>(i));
    }
}

void Tower::RemoveBackgroundTowers() { DestroyAll(_backgroundTowers); }

}  // namespace skystack
