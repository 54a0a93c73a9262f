#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "support/OffscreenGraphics.h"
#include "support/TestWorld.h"

namespace sky {
class Component;
class UIModule;
}  // namespace sky

namespace sky::test {

/// A scene played the way a player plays it, for end-to-end tests: drawn with real GL through
/// the offscreen driver, the UI module turning a scripted pointer into clicks, content and
/// preferences as in the game. Open it first in a test and GTEST_SKIP when it fails.
///
///     PlayerSession session;
///     if (!session.Open(root, "Game", why)) GTEST_SKIP() << why;
///     session.Click(*worldButton);
///     EXPECT_TRUE(session.ShowsOnScreen(*levelButton));
class PlayerSession {
  public:
    /// The player's screen, in pixels.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    PlayerSession();
    ~PlayerSession();

    /// Opens the GL context, sets up content from `contentRoot` (user data in a temporary
    /// folder), input, UI and rendering, loads `scene` and runs its first frame. False with
    /// `why` when this machine has no GL ES 2 context or the scene does not load.
    bool Open(const std::filesystem::path& contentRoot, std::string_view scene, std::string& why);

    TestWorld& world() { return *_world; }
    /// The GL context the session draws with, for reading frames (Capture).
    OffscreenGraphics& graphics() { return _graphics; }
    /// Runs `frames` frames (each drawn).
    void Step(int frames = 1);
    /// Looks for a frame, then presses and releases the pointer over the middle of the UI
    /// element that `element` is on, as laid out then, and runs the frames that deliver the
    /// click.
    void Click(const Component& element);
    /// Whether the last drawn frame shows one of the element's graphics (its back, a fill, a
    /// caption) at a point inside it, away from the middle where captions sit. False for an
    /// element that is hidden, covered or not laid out.
    bool ShowsOnScreen(const Component& element);
    /// Whether the last drawn frame has `color` at the point `(u, v)` of the element's laid-out
    /// rectangle (fractions from its bottom-left corner).
    bool ColorAt(const Component& element, float u, float v, const Color& color);

  private:
    OffscreenGraphics _graphics;  // outlives the world, whose render module uses its context
    std::unique_ptr<TestWorld> _world;
    UIModule* _ui = nullptr;
};

}  // namespace sky::test
