/*
 * Fills the height between this object and the finish line with random decoration, once on the
 * first frame and again whenever a level is loaded. Each run destroys the clones of the previous
 * one before placing new ones, so decoration never piles up across levels.
 */
#include "levels/GeneratedEnvironment.h"

#include "flow/GameController.h"
#include "platform/core/Engine.h"

namespace skystack {

SKY_DEFINE_TYPE(GeneratedEnvironment) {
    fields.Field("_gfxs", &GeneratedEnvironment::_gfxs);
    fields.Field("_gameController", &GeneratedEnvironment::_gameController);
}

namespace {
constexpr float kHalfWidth = 5.0f;
constexpr float kMinGap = 4.0f;
constexpr float kGapSpread = 10.0f;
}  // namespace

void GeneratedEnvironment::OnFirstFrame() {
    if (_gameController) {
        _gameController->LevelLoaded.Subscribe(this, &GeneratedEnvironment::OnLevelLoaded);
    }
    Generate();
}

void GeneratedEnvironment::OnDestroy() {
    if (_gameController) {
        _gameController->LevelLoaded.Unsubscribe(this, &GeneratedEnvironment::OnLevelLoaded);
    }
}

void GeneratedEnvironment::OnLevelLoaded(LevelData* /*level*/) { Generate(); }

void GeneratedEnvironment::Generate() {
    DestroyCurrentlySpawned();
    // Without a controller, or before play has found a finish line, there is no height to
    // cover; with no templates there is nothing to place.
    if (!_gameController || _gfxs.empty()) return;
    const float y0 = transform().position().y;
    const float top = y0 + _gameController->GetDistToFinishLine();
    sky::Engine& engine = sky::Engine::Current();
    // From y0 = 0 with the finish 20 away and every draw 0.5, clones stand at 0, 9 and 18; the
    // next height, 27, ends the loop.
    for (float y = y0; y < top;) {
        sky::SceneObject* gfx = GetRandomGfx();
        const float x = _random.value() * (2.0f * kHalfWidth) - kHalfWidth;
        if (gfx != nullptr) {
            sky::SceneObject* clone = engine.Instantiate(
                *gfx, sky::Vector3{x, y, 0.0f}, gfx->transform().localRotation(), &sceneObject());
            if (clone != nullptr) _spawned.emplace_back(clone);
        }
        // The step is taken even when the chosen template is missing, and its fixed part keeps the
        // loop advancing on a draw of 0.
        y += _random.value() * kGapSpread + kMinGap;
    }
}

void GeneratedEnvironment::DestroyCurrentlySpawned() {
    for (const auto& clone : _spawned) {
        // A clone may already be gone by other means, so each reference is tested first.
        if (clone) sky::Engine::Current().Destroy(clone.Get());
    }
    _spawned.clear();
}

// Needs a non-empty list, which Generate checks; an entry that refers to nothing comes back as
// null.
sky::SceneObject* GeneratedEnvironment::GetRandomGfx() {
    return _gfxs[static_cast<size_t>(_random.Range(0, static_cast<int>(_gfxs.size())))].Get();
}

}  // namespace skystack
