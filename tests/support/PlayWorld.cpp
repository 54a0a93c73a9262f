/*
 * Builds a playable level scene in code and wires its objects together by hand. Shared state
 * objects come first, then the character, level creator, tower, controller, camera and dropper, so
 * that most references can be set as each object is made. Public fields are assigned directly and
 * private ones go through Author. Templates and data assets come from the flow fixtures, which the
 * initialiser list adds before the constructor body looks them up.
 */
#include "support/PlayWorld.h"

#include "flow/CameraController.h"
#include "flow/Celebrate.h"
#include "flow/Character.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "flow/RestartController.h"
#include "levels/LevelCreator.h"
#include "levels/WorldDataCollection.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/content/DataAssets.h"
#include "platform/content/ResourceLoader.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "support/Authoring.h"
#include "support/TestContent.h"
#include "tower/BackgroundTower.h"
#include "tower/DropItem.h"
#include "tower/Dropper.h"
#include "tower/Tower.h"

namespace skystack::test {

namespace {

constexpr sky::Vector3 kCameraStart{0.0f, 5.0f, -10.0f};
// Local height above the camera: with the camera starting at y 5, the dropper starts at world y 8.
constexpr float kDropperHeightOnCamera = 3.0f;

// Finds a component on the root of a loaded template, not on a copy in the scene. The result is
// null when the path does not load or the root lacks a T. Callers that instantiate it dereference
// it at once, so those fixtures must exist.
template <class T>
T* Template(const char* path) {
    sky::SceneObject* root = sky::ResourceLoader::Load(path);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

}  // namespace

std::filesystem::path FlowFixtureRoot() {
    return std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "flow";
}

LevelData* PlayWorld::Level(const char* name) { return sky::DataAssets::Find<LevelData>(name); }

// The order of the members matters here: world is declared before content, so it is fully built
// when AddTestContent receives it and returns the module that content refers to.
PlayWorld::PlayWorld(float frameDelta)
    : world(frameDelta), content(sky::test::AddTestContent(world, FlowFixtureRoot())) {
    restart = world.Create("Restart")->AddComponent<RestartController>();
    gameState = world.Create("GameState")->AddComponent<GameState>();
    menuState = world.Create("MenuState")->AddComponent<MenuState>();

    base = sky::Engine::Current().Instantiate(*Template<DropItem>("Blocks/Base"));

    sky::SceneObject* figure = world.Create("Character");
    figure->transform().SetPosition({0.0f, 0.3f, 0.0f});
    figure->AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::Rigidbody2D::BodyType::Kinematic);
    character = figure->AddComponent<Character>();
    sky::SceneObject* hit = world.Create("Hit", figure);
    auto* hitBox = hit->AddComponent<sky::BoxCollider2D>();
    hitBox->SetIsTrigger(true);
    hitBox->SetSize({0.6f, 0.6f});
    sky::SceneObject* look = world.Create("Look", figure);
    // The object stays inactive while the animator is added and given its states, so both "Build"
    // and "Died" are in place when it becomes active.
    look->SetActive(false);
    characterAnimator = look->AddComponent<sky::Animator>();
    characterAnimator->states = {{"Build", {}, 1.0f, ""}, {"Died", {}, 1.0f, ""}};
    look->SetActive(true);
    characterParticles = look->AddComponent<sky::ParticleSystem>();
    characterParticles->playOnAwake = false;

    sky::SceneObject* creatorObject = world.Create("LevelCreator");
    // The creator is kept inactive until its cacher, randomizer, segments and level are set, so it
    // never becomes active half wired. A new field that it needs on activation belongs before
    // SetActive(true).
    creatorObject->SetActive(false);
    creatorObject->transform().SetPosition({0.0f, 1.0f, 0.0f});
    creator = creatorObject->AddComponent<LevelCreator>();
    creator->levelCacher = world.Create("Cacher")->AddComponent<LevelCacher>();
    creator->levelRandomizer = world.Create("Randomizer")->AddComponent<LevelRandomizer>();
    creator->segments = sky::DataAssets::Find<SegmentCollection>("segments/All");
    // Short is the level the creator starts with; a test that wants another has to replace it.
    creator->levelData = Level("levels/Short");
    creatorObject->SetActive(true);

    sky::SceneObject* towerObject = world.Create("Tower");
    tower = towerObject->AddComponent<Tower>();
    // Only the references that already exist are set here. The tower's link to the game controller
    // follows once that object has been made.
    tower->gameState = gameState;
    tower->backgroundTower = Template<BackgroundTower>("Towers/BackgroundTower");

    sky::SceneObject* celebration = world.Create("Celebration");
    celebrationParticles = celebration->AddComponent<sky::ParticleSystem>();
    auto* celebrate = celebration->AddComponent<Celebrate>();
    sky::test::Author(*celebrate).Ref("_particles", celebrationParticles);

    sky::SceneObject* controllerObject = world.Create("GameController");
    controller = controllerObject->AddComponent<GameController>();
    controller->gameState = gameState;
    sky::test::Author(*controller)
        .Ref("_worlds", sky::DataAssets::Find<WorldDataCollection>("levels/Worlds"))
        .Ref("_celebrate", celebrate);
    // Closes the loop left open above: the tower is created before the controller, so its
    // reference can only be filled in now. The two colours differ in every channel, alpha included
    // (1 to 0), so a blend between them shows in each one.
    sky::test::Author(*tower)
        .Ref("_gameController", controller)
        .Set("_backgroundTowerColorStart", {1.0f, 0.0f, 0.0f, 1.0f})
        .Set("_backgroundTowerColorEnd", {0.0f, 0.0f, 1.0f, 0.0f});

    sky::SceneObject* cameraObject = world.Create("Camera");
    cameraObject->transform().SetPosition(kCameraStart);
    camera = cameraObject->AddComponent<sky::Camera>();
    camera->isMain = true;
    // The camera controller refers to the tower, game controller and level creator, which is why
    // the camera is built after all three.
    cameraController = cameraObject->AddComponent<CameraController>();
    cameraController->gameState = gameState;
    cameraController->baseTower = tower;
    cameraController->gameController = controller;
    cameraController->levelCreator = creator;

    // As a child of the camera, the dropper moves with it, so its position is set in local space.
    sky::SceneObject* dropperObject = world.Create("Dropper", cameraObject);
    dropperObject->transform().SetLocalPosition({0.0f, kDropperHeightOnCamera, 0.0f});
    dropper = dropperObject->AddComponent<Dropper>();
    dropper->gameState = gameState;
    // This list holds the template itself, from which SpawnBlock also makes its copies; changing
    // it would affect later blocks too.
    dropper->dropItems = {Template<DropItem>("Blocks/Block")};
    dropper->gameController = controller;
    dropper->character = character;
    sky::SceneObject* effect = world.Create("DropEffect");
    dropEffect = effect->AddComponent<sky::SimpleAnimation>();
    // The effect is set not to play by itself, and its clip loops once started.
    dropEffect->playAutomatically = false;
    dropEffect->clip.loop = true;
    sky::test::Author(*dropper).Ref("_dropEffect", dropEffect);
}

// Makes a separate copy on each call and keeps no pointer to it, so the test has to hold on to the
// result if it needs the block later.
DropItem* PlayWorld::SpawnBlock(sky::Vector3 position) {
    DropItem* block = sky::Engine::Current().Instantiate(*Template<DropItem>("Blocks/Block"));
    block->transform().SetPosition(position);
    return block;
}

// Projects the world point (worldX, 0, 0) through the camera as it stands at the call, so ask
// again after steps that may have moved it.
float PlayWorld::ScreenXOf(float worldX) const {
    return camera->WorldToScreenPoint({worldX, 0.0f, 0.0f}).x;
}

}  // namespace skystack::test
