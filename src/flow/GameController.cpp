/*
 * Runs an attempt at a level with two play routines, one adding up time and one polling the
 * distance to the finish, until a win or a death ends it. Both endings freeze the distance, set
 * their flag and move the game state to NotPlaying, on which the base class stops the routines.
 * LoadLevel and Retry run the restart pass first, which clears the flags through Restart, and only
 * then set Playing, which leads to StartPlaying.
 */
#include "flow/GameController.h"

#include <cmath>
#include <string>

#include "flow/Celebrate.h"
#include "flow/Character.h"
#include "flow/FinishLine.h"
#include "flow/MenuState.h"
#include "flow/RestartController.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "levels/WorldData.h"
#include "levels/WorldDataCollection.h"
#include "platform/content/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "sound/RandomSound.h"
#include "tower/Tower.h"

namespace skystack {

namespace {

constexpr float kProgressCheckInterval = 0.2f;

void SetMenu(MenuState::State state) {
    if (auto* menu = sky::Find<MenuState>()) {
        menu->SetState(state);
    } else {
        sky::Log::Error("FLOW: no MenuState in the scene; the menus cannot follow the game");
    }
}

}  // namespace

SKY_DEFINE_TYPE(GameController) {
    fields.Inherit<PlayStateScript>();
    fields.Field("dieSound", &GameController::dieSound);
    fields.Field("_completeSound", &GameController::_completeSound);
    fields.Field("_celebrate", &GameController::_celebrate);
    fields.Field("_worlds", &GameController::_worlds);
}

void GameController::OnCreate() {
    _character = sky::Find<Character>();
    // Adopts a level the creator already holds, so a win without an earlier LoadLevel still has a
    // record to update.
    if (auto* creator = sky::Find<LevelCreator>(); creator != nullptr && creator->levelData) {
        _loadedLevelData = creator->levelData;
    }
}

void GameController::OnPlayScriptFirstFrame() {
    sky::Analytics::Initialise();
    RestartController::Enrol(*this);
    // The base class subscribes after this method, so this change does not call back here; the
    // base then applies the state itself.
    if (gameState) gameState->SetState(GameState::State::NotPlaying);
    SetMenu(MenuState::State::LevelSeletor);
}

// The frozen end distance needs no reset, because it is read only while one of the two flags is
// set.
void GameController::Restart() {
    _levelTime = 0.0f;
    _hasDied = false;
    _hasWon = false;
    _isNewBest = false;
}

void GameController::StartPlaying() {
    // The character may have joined the scene after this controller was created.
    if (!_character) _character = sky::Find<Character>();
    // Looked up at each start, because LoadLevel has the creator generate the level before it sets
    // Playing.
    _finishLine = sky::Find<FinishLine>();
    if (!_finishLine) {
        // Every segment of the level failed to build: play on, but nothing can be won.
        const std::string level =
            _loadedLevelData ? _loadedLevelData->assetName : std::string("(random)");
        sky::Log::Error("FLOW: the level has no FinishLine and cannot be won: " + level);
    }
    // Needs both flags clear: otherwise this would return the frozen distance of the last attempt
    // instead of the new one.
    _startDistToFinishLine = GetDistToFinishLine();
    AddPlayRoutine(StartRoutine(UpdateLevelTime()));
    AddPlayRoutine(StartRoutine(CheckProgress()));
}

sky::Routine GameController::UpdateLevelTime() {
    for (;;) {
        if (!_hasDied && !_hasWon) _levelTime += sky::Time::deltaTime();
        co_await sky::NextFrame();
    }
}

sky::Routine GameController::CheckProgress() {
    for (;;) {
        // A NaN ratio (start distance 0) compares false and is not a win.
        if (_finishLine && DistanceRatio() <= 0.0f) DidWin();
        // Polling means a win can be noticed about 0.2 s after the crossing, and the recorded time
        // includes that delay.
        co_await sky::Seconds(kProgressCheckInterval);
    }
}

float GameController::DistanceRatio() const {
    // With 40 units at the start and 10 left the ratio is 0.25; it reaches 0 at the line and turns
    // negative above it.
    return GetDistToFinishLine() * (1.0f / _startDistToFinishLine);
}

void GameController::DidWin() {
    if (_hasWon || _hasDied) return;
    // A random level has no data, so its time is not recorded and it does not count as a new best.
    if (LevelData* level = _loadedLevelData.Get()) {
        const float fastest = level->FastestTime();
        // A stored 0 means no record yet. Against a record of 12.5 s, 11.9 s is a new best and an
        // equal 12.5 s is not.
        _isNewBest = fastest == 0.0f || fastest > _levelTime;
        if (_isNewBest) level->SetFastestTime(_levelTime);
    }
    if (_completeSound) _completeSound->Play(false);
    if (_celebrate) _celebrate->StartCelebration();
    FreezeProgress();
    // Set before the menu and game states change, so their listeners already see an ended attempt
    // and its frozen distance.
    _hasWon = true;
    SetMenu(MenuState::State::Success);
    if (gameState) gameState->SetState(GameState::State::NotPlaying);
    if (auto* creator = sky::Find<LevelCreator>(); creator != nullptr && creator->levelData) {
        creator->levelData->SetCompleted(true);
    }
    Won.Raise();
}

void GameController::TouchedDanger() {
    // Whichever ending comes first wins: a hazard touched after a win, or touched again after
    // death, changes nothing.
    if (_hasDied || _hasWon) return;
    // Taken before the tower is told to fall, so the distance is the one at the moment of contact.
    FreezeProgress();
    _hasDied = true;
    if (dieSound) dieSound->Play(false);
    if (auto* tower = sky::Find<Tower>()) tower->MakeThemFall();
    SetMenu(MenuState::State::Fail);
    if (gameState) gameState->SetState(GameState::State::NotPlaying);
}

void GameController::Retry() {
    if (auto* restart = sky::Find<RestartController>()) restart->Restart();
    SetMenu(MenuState::State::InLevel);
    // SetState ignores a repeated value, so StartPlaying follows only if the state was not already
    // Playing.
    if (gameState) gameState->SetState(GameState::State::Playing);
}

void GameController::LoadLevel(LevelData* levelData) {
    if (auto* restart = sky::Find<RestartController>()) restart->Restart();
    _loadedLevelData = levelData;
    if (auto* creator = sky::Find<LevelCreator>()) {
        creator->levelData = levelData;
        // The level must be built before Playing is set, since StartPlaying searches for its
        // finish line and measures the distance to it at once.
        creator->GenerateLevel();
    } else {
        sky::Log::Error("FLOW: no LevelCreator in the scene; the level cannot be built");
    }
    if (gameState) gameState->SetState(GameState::State::Playing);
    SetMenu(MenuState::State::InLevel);
    LevelLoaded.Raise(levelData);
}

void GameController::GotoNextLevel() {
    auto* creator = sky::Find<LevelCreator>();
    LevelData* current = creator != nullptr ? creator->levelData.Get() : nullptr;
    // A random level has no current data and therefore no world, so the call ends below with the
    // states untouched.
    WorldData* world =
        _worlds && current != nullptr ? _worlds->GetWorldFromLevel(current) : nullptr;
    if (world == nullptr) {
        sky::Log::Info("worldData is missing");
        return;
    }
    LoadLevel(world->GetLevelAfter(current));
}

void GameController::GotoLevelSelector() {
    sky::Log::Info("GameController.GotoLevelSelector();");
    SetMenu(MenuState::State::LevelSeletor);
    if (gameState) gameState->SetState(GameState::State::NotPlaying);
}

float GameController::GetDistToFinishLine() const {
    return _hasDied || _hasWon ? _endDistToFinishLine : LiveDistToFinishLine();
}

float GameController::LiveDistToFinishLine() const {
    if (!_finishLine || !_character) return 0.0f;
    return _finishLine->transform().position().y - _character->transform().position().y;
}

float GameController::GetNormalizedDistanceToFinishLine() const {
    const float ratio = DistanceRatio();
    // If finish line and character start at the same height, the ratio is 0 times 1/0, which is
    // NaN; it has to be caught before the clamp.
    if (!_finishLine || std::isnan(ratio)) return 1.0f;
    return sky::Mathf::Clamp01(ratio);
}

float GameController::GetStartY() const {
    return _character ? _character->transform().position().y : 0.0f;
}

}  // namespace skystack
