#pragma once

#include <memory>
#include <string>

#include "flow/Character.h"
#include "flow/FinishLine.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "flow/RestartController.h"
#include "levels/LevelData.h"
#include "platform/core/SceneObject.h"
#include "support/Authoring.h"
#include "support/TestContent.h"

namespace skystack::test {

/// The parts of a level scene the HUD and the overlays read: the state holders, the restart
/// registry, a character at height 0, a finish line at `finishHeight` and the controller.
/// There is no level creator: a load logs that the level cannot be built and plays on with
/// the finish line placed here.
class PlayFixture {
  public:
    explicit PlayFixture(sky::test::TestWorld& world, float finishHeight = 100.0f) : _world(world) {
        sky::test::AddTestContent(world);
        gameState = world.Create("GameState")->AddComponent<GameState>();
        menuState = world.Create("MenuState")->AddComponent<MenuState>();
        restarts = world.Create("Restart")->AddComponent<RestartController>();
        character = world.Create("Character")->AddComponent<Character>();
        finishLine = world.Create("FinishLine")->AddComponent<FinishLine>();
        finishLine->transform().SetPosition({0.0f, finishHeight, 0.0f});
        level.assetName = "levels/Test_Level";
    }

    /// Adds the game controller (after the HUD parts when a test wants that order).
    GameController* AddController() {
        controller = _world.Create("GameController")->AddComponent<GameController>();
        controller->gameState = gameState;
        return controller;
    }
    /// Loads `level` as the level menu would, so play starts.
    void StartLevel() { controller->LoadLevel(&level); }
    void SetCharacterHeight(float y) { character->transform().SetPosition({0.0f, y, 0.0f}); }

    GameState* gameState = nullptr;
    MenuState* menuState = nullptr;
    RestartController* restarts = nullptr;
    Character* character = nullptr;
    FinishLine* finishLine = nullptr;
    GameController* controller = nullptr;
    LevelData level;

  private:
    sky::test::TestWorld& _world;
};

}  // namespace skystack::test
