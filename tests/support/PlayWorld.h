#pragma once

#include <filesystem>

#include "platform/content/ContentModule.h"
#include "platform/core/Math.h"
#include "support/TestWorld.h"

namespace sky {
class Animator;
class Camera;
class ParticleSystem;
class SimpleAnimation;
}  // namespace sky

namespace skystack {
class CameraController;
class Character;
class DropItem;
class Dropper;
class GameController;
class GameState;
class LevelCreator;
class LevelData;
class MenuState;
class RestartController;
class Tower;
}  // namespace skystack

namespace skystack::test {

/// tests/fixtures/flow: segments with a finish line and a sliding hazard, blocks, background
/// towers, levels Climb, Short and Broken in one world, and the Level scene.
std::filesystem::path FlowFixtureRoot();

/// A level scene built in code on the flow fixtures, as the game scene wires it: states,
/// restart registry, character on a static base block at the origin (with "Build" and
/// "Died" states and particles), main camera at y 5 with its controller, tower, level
/// creator at y 1, game controller with its win celebration, and a dropper riding the camera
/// (blocks appear 4.92 above the camera's centre) with its drop effect. Nothing has had its
/// first frame until the first Step.
class PlayWorld {
  public:
    explicit PlayWorld(float frameDelta = 1.0f / 60.0f);

    /// A fixture level ("levels/Climb", "levels/Short", "levels/Broken").
    static LevelData* Level(const char* name);
    /// A new block from the block template at `position`, before its first frame.
    DropItem* SpawnBlock(sky::Vector3 position);
    /// The screen x (pixels) that the main camera shows at world x `worldX`.
    float ScreenXOf(float worldX) const;

    sky::test::TestWorld world;
    sky::ContentModule& content;
    RestartController* restart = nullptr;
    GameState* gameState = nullptr;
    MenuState* menuState = nullptr;
    DropItem* base = nullptr;
    Character* character = nullptr;
    sky::Animator* characterAnimator = nullptr;
    sky::ParticleSystem* characterParticles = nullptr;
    sky::Camera* camera = nullptr;
    CameraController* cameraController = nullptr;
    Tower* tower = nullptr;
    LevelCreator* creator = nullptr;
    GameController* controller = nullptr;
    Dropper* dropper = nullptr;
    sky::SimpleAnimation* dropEffect = nullptr;
    sky::ParticleSystem* celebrationParticles = nullptr;
};

}  // namespace skystack::test
