#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class AudioLowPassFilter;
}

namespace skystack {

class GameController;
class GameState;
class PauseControls;

/// The pause of a level in play. Pauses on the back key (Escape, the phone's Back) or P, on the
/// pause button, when the window loses the focus and when the app goes to the background; only
/// while the game state is Playing. While paused the pause overlay shows, the controls hold the
/// pause layers and the game clock, and the music plays on through a low-pass filter. Escape, P or
/// RESUME resume; RETRY and BACK resume and then retry or go back to the level menu. Leaving
/// Playing any other way resumes too, so the clock never stays stopped.
class GamePause : public sky::Component {
    SKY_TYPE(GamePause)
  public:
    /// The layers and the clock the pause holds; authored, required.
    sky::Ref<PauseControls> controls;
    /// Shown while paused; authored.
    sky::Ref<sky::SceneObject> overlay;
    /// Switched on while paused; authored.
    sky::Ref<sky::AudioLowPassFilter> musicFilter;
    /// Authored, required.
    sky::Ref<GameState> gameState;
    sky::Ref<GameController> gameController;

    /// Pauses a level in play; nothing when paused already or not playing.
    void Pause();
    /// Lets the level run on exactly where it stopped; nothing when not paused.
    void Resume();
    void TooglePause();
    /// Resumes and retries the level.
    void Retry();
    /// Resumes and goes back to the level menu.
    void Back();
    bool IsPaused() const { return _paused; }

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnFrame() override;

  private:
    void OnGameStateChanged();
    void ShowPaused(bool paused);

    bool _paused = false;
};

}  // namespace skystack
