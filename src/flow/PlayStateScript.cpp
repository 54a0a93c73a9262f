#include "flow/PlayStateScript.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(PlayStateScript) { fields.Field("gameState", &PlayStateScript::gameState); }

void PlayStateScript::OnFirstFrame() {
    OnPlayScriptFirstFrame();
    if (!gameState) {
        sky::Log::Error("FLOW: " + sceneObject().Path() + " has no gameState; it will never play");
        return;
    }
    // Applying the state before subscribing makes the script right whatever the order of
    // first frames: it may start after the controller has already set a state.
    OnStateChange();
    if (_leadsStateChanges) {
        gameState->Changed.SubscribeFirst(this, &PlayStateScript::OnStateChange);
    } else {
        gameState->Changed.Subscribe(this, &PlayStateScript::OnStateChange);
    }
}

void PlayStateScript::OnDestroy() {
    OnPlayScriptDestroy();
    if (gameState) gameState->Changed.Unsubscribe(this, &PlayStateScript::OnStateChange);
}

void PlayStateScript::AddPlayRoutine(sky::RoutineHandle routine) {
    // A routine whose first pass already ended play missed that StopPlaying: stop it now, or
    // it would run on outside play.
    if (!gameState || gameState->GetState() != GameState::State::Playing) {
        StopRoutine(routine);
        return;
    }
    // Play stands still while the game is paused, per-frame work included.
    FollowGameClock(routine);
    _playRoutines.push_back(routine);
}

void PlayStateScript::StopPlaying() {
    for (sky::RoutineHandle& routine : _playRoutines) StopRoutine(routine);
    _playRoutines.clear();
}

void PlayStateScript::OnStateChange() {
    if (gameState->GetState() == GameState::State::Playing) {
        StartPlaying();
    } else {
        StopPlaying();
    }
}

}  // namespace skystack
