/*
 * Turns keys, focus loss and game state changes into one paused flag, and keeps the controls,
 * overlay and music filter in step with it. Pause and Resume alone change the flag, and each
 * returns early when there is nothing to change, so their callers need not check first.
 */
#include "pause/GamePause.h"

#include "flow/BackKey.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "pause/PauseControls.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace skystack {

SKY_DEFINE_TYPE(GamePause) {
    fields.Field("controls", &GamePause::controls);
    fields.Field("overlay", &GamePause::overlay);
    fields.Field("musicFilter", &GamePause::musicFilter);
    fields.Field("gameState", &GamePause::gameState);
    fields.Field("gameController", &GamePause::gameController);
}

void GamePause::OnFirstFrame() {
    if (!controls) sky::Log::Error("PAUSE: GamePause has no controls; the game cannot pause");
    if (gameState) gameState->Changed.Subscribe(this, &GamePause::OnGameStateChanged);
    // Sets the overlay and filter to their unpaused state, however the scene was authored.
    ShowPaused(false);
}

void GamePause::OnDestroy() {
    if (gameState) gameState->Changed.Unsubscribe(this, &GamePause::OnGameStateChanged);
    // Releases the layers and the clock if the object goes during a pause.
    Resume();
}

void GamePause::OnFrame() {
    // A key press wins over a focus loss in the same frame, so a resume by key is not undone at
    // once by the branch below.
    if (BackKey::Pressed() || sky::Input::GetKeyDown(sky::Key::P)) {
        TooglePause();
    } else if (sky::Input::focusLost()) {
        Pause();
    }
}

void GamePause::Pause() {
    if (_paused || !controls || !gameState) return;
    if (gameState->GetState() != GameState::State::Playing) return;
    _paused = true;
    controls->Pause();
    ShowPaused(true);
}

void GamePause::Resume() {
    if (!_paused) return;
    // Cleared before the calls below, so a Resume nested in them returns at once.
    _paused = false;
    if (controls) controls->Resume();
    ShowPaused(false);
}

void GamePause::TooglePause() {
    if (_paused) {
        Resume();
    } else {
        Pause();
    }
}

void GamePause::Retry() {
    // Resuming first releases the layers and the clock before the controller acts. Should the
    // retry then change the game state, the Resume in OnGameStateChanged finds nothing left to do.
    Resume();
    if (gameController) gameController->Retry();
}

void GamePause::Back() {
    Resume();
    if (gameController) gameController->GotoLevelSelector();
}

void GamePause::OnGameStateChanged() {
    if (gameState && gameState->GetState() != GameState::State::Playing) Resume();
}

void GamePause::ShowPaused(bool paused) {
    if (overlay) overlay->SetActive(paused);
    if (musicFilter) musicFilter->SetEnabled(paused);
}

}  // namespace skystack
