/*
 * Plays a scene end to end with real drawing and a scripted pointer. Open builds the graphics,
 * then the world with its content, input, UI and renderer, and must succeed before any other
 * method is used, since they rely on the world it creates. Click turns an element's laid-out
 * rectangle into pointer input, while ShowsOnScreen and ColorAt compare pixels of the last frame
 * with expected colours.
 */
#include "support/PlayerSession.h"

#include <gtest/gtest.h>

#include "platform/content/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIModule.h"
#include "support/TestContent.h"

namespace sky::test {

namespace {

/// Inside an element, off its middle: captions are centred, so this is where its background
/// or fill shows.
constexpr float kSampleU = 0.12f;
constexpr float kSampleV = 0.25f;

// Returns null for an element that is inactive, has no RectTransform or has no width yet.
// Otherwise the pointer refers to the transform's own rectangle, not a copy.
const Rect* LaidOutRect(const Component& element) {
    if (!element.sceneObject().activeInHierarchy()) return nullptr;
    const auto* rect = element.GetComponent<RectTransform>();
    if (rect == nullptr || rect->screenRect().width <= 0.0f) return nullptr;
    return &rect->screenRect();
}

}  // namespace

PlayerSession::PlayerSession() = default;

PlayerSession::~PlayerSession() = default;

bool PlayerSession::Open(const std::filesystem::path& contentRoot, std::string_view scene,
                         std::string& why) {
    if (!_graphics.Open(kWidth, kHeight, why)) return false;
    _world = std::make_unique<TestWorld>();
    AddTestContent(*_world, contentRoot);
    _world->input();  // before the UI module, which reads its snapshot
    _ui = _world->engine().AddModule(std::make_unique<UIModule>());
    if (_graphics.Install(_world->engine(), contentRoot) == nullptr) {
        why = "the GL renderer did not start";
        return false;
    }
    if (SceneManager::LoadScene(scene) == nullptr) {
        why = "scene " + std::string(scene) + " did not load";
        return false;
    }
    // Runs one frame so that there is a picture to capture as soon as Open returns.
    Step();
    return true;
}

void PlayerSession::Step(int frames) { _world->Step(frames); }

void PlayerSession::Click(const Component& element) {
    Step();  // a player sees a button before pressing it
    const Rect* rect = LaidOutRect(element);
    if (rect == nullptr) {
        ADD_FAILURE() << element.sceneObject().Path() << " is not on screen to be clicked";
        return;
    }
    ScriptedInput& input = _world->input();
    // The click is scripted from the next frame on, so two frames are run to carry both press and
    // release.
    input.Click(input.nextFrame(), rect->center(), 1);
    Step(2);
}

bool PlayerSession::ShowsOnScreen(const Component& element) {
    for (const UIGraphic* graphic : element.sceneObject().GetComponentsInChildren<UIGraphic>()) {
        // One matching graphic is enough, as an element's fill may cover its background at the
        // sampled point.
        if (ColorAt(element, kSampleU, kSampleV, graphic->drawColor())) return true;
    }
    return false;
}

bool PlayerSession::ColorAt(const Component& element, float u, float v, const Color& color) {
    const Rect* rect = LaidOutRect(element);
    if (rect == nullptr || !_graphics.Capture()) return false;
    // For a rectangle at (100, 40) sized 200 x 80, the fractions 0.12 and 0.25 give pixel (124,
    // 60).
    const int x = static_cast<int>(rect->x + rect->width * u);
    const int y = static_cast<int>(rect->y + rect->height * v);
    return _graphics.CountNear(x, y, 1, 1, color) == 1;
}

}  // namespace sky::test
