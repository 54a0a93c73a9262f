/*
 * Checks how a dropped block finds a support, snaps onto it and lifts the character, and what
 * becomes of blocks afterwards through collapse, restart and clean-up below the camera. A block
 * looks for its support in its first frame, so Drop spawns it and steps once before its position
 * is read. Supports come from FixedBlock, which does not step, so tests give them a frame of their
 * own before dropping anything on them. Looped cases use a fresh x each time, which keeps earlier
 * blocks out of the way. The last tests cover ledges that only collide near the camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Character.h"
#include "flow/Danger.h"
#include "flow/GameController.h"
#include "flow/RestartController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/PlayWorld.h"
#include "tower/DropItem.h"
#include "tower/MakeCollidable.h"
#include "tower/Tower.h"

namespace skystack {
namespace {

using Body = sky::Rigidbody2D::BodyType;

class TowerTest : public ::testing::Test {
  protected:
    TowerTest() {
        play.world.Step();
        play.controller->LoadLevel(test::PlayWorld::Level("levels/Short"));
    }

    /// A block that is frozen from the start (a fixed block of the level).
    DropItem* FixedBlock(sky::Vector3 at, sky::Vector2 offset = {},
                         sky::Vector3 scale = sky::Vector3::One()) {
        DropItem* block = play.SpawnBlock(at);
        // Body type, offset and scale must all be set before the block's first frame; a block that
        // is not yet static would look for a support then and move.
        block->GetComponent<sky::Rigidbody2D>()->SetBodyType(Body::Static);
        block->GetComponent<sky::BoxCollider2D>()->SetOffset(offset);
        block->transform().SetLocalScale(scale);
        return block;
    }
    /// Drops a block at `at` and lets it take its first frame.
    DropItem* Drop(sky::Vector3 at) {
        DropItem* block = play.SpawnBlock(at);
        play.world.Step();
        return block;
    }
    sky::Vector3 CharacterPosition() const { return play.character->transform().position(); }

    test::PlayWorld play;
};

TEST_F(TowerTest, ADroppedBlockSnapsOntoTheBlockBelowAndLiftsTheCharacter) {
    DropItem* first = Drop({0.7f, 6.0f, 0.0f});
    EXPECT_TRUE(first->IsFrozen());
    EXPECT_EQ(first->GetBody()->bodyType(), Body::Static);
    EXPECT_EQ(first->transform().position(), (sky::Vector3{0.7f, 1.0f, 0.0f}));  // on the base
    DropItem* second = Drop({0.2f, 6.0f, 0.0f});
    // A block keeps the x it was dropped at and only changes height. Two half heights of 0.5 on
    // top of the first block at 1 give 2.
    EXPECT_EQ(second->transform().position(), (sky::Vector3{0.2f, 2.0f, 0.0f}));
    EXPECT_EQ(play.tower->GetLastConnect(), second);
    EXPECT_EQ(play.tower->ConnectedItems(), (std::vector<DropItem*>{first, second}));
    // The character stands 0.3 above the centre of the newest block and takes over its x, so it
    // moves sideways as well as up.
    EXPECT_EQ(CharacterPosition(), (sky::Vector3{0.2f, 2.3f, 0.0f}));
}

TEST_F(TowerTest, WhatABlockConnectsTo) {
    struct Case {
        const char* name;
        float x;
        bool fallen;
        bool connects;
    };
    const Case cases[] = {
        {"nothing frozen below", 20.0f, false, false},
        {"only a fallen block below", 30.0f, true, false},
        {"a frozen block below", 40.0f, false, true},
    };
    for (const Case& c : cases) {
        DropItem* below = FixedBlock({c.x, -3.0f, 0.0f});
        // The support is made for each case and removed again here, before its first frame, so
        // that nothing at all lies below this drop.
        if (c.x == 20.0f) play.world.engine().DestroyImmediate(&below->sceneObject());
        play.world.Step();
        // Falling makes the block dynamic and stops it colliding, so it is still present below but
        // no longer counts as a support.
        if (c.fallen) below->MakeItFall();
        // Cleared so that the count below covers this one drop.
        play.world.log().Clear();
        DropItem* block = Drop({c.x, 6.0f, 0.0f});
        EXPECT_EQ(block->IsFrozen(), c.connects) << c.name;
        EXPECT_EQ(play.tower->GetLastConnect() == block, c.connects) << c.name;
        EXPECT_EQ(play.world.log().CountExact(sky::Log::Level::Info, "Can't connect"),
                  c.connects ? 0 : 1)
            << c.name;
    }
}

TEST_F(TowerTest, OfTwoBlocksAtTheSameCastDistanceTheFirstReportedWins) {
    // Two fixed blocks with the same top face at 3.5: A placed at 3, B at 2.5 with its box
    // raised by 0.5. A block on A stands at 4, on B at 3.5.
    struct Case {
        bool aFirst;
        float y;
    };
    float x = 10.0f;
    for (const Case c : {Case{true, 4.0f}, Case{false, 3.5f}}) {
        // Both blocks are at the same cast distance, so the order in which they are created is
        // what decides which one the cast reports first.
        if (c.aFirst) {
            FixedBlock({x, 3.0f, 0.0f});
            FixedBlock({x, 2.5f, 0.0f}, {0.0f, 0.5f});
        } else {
            FixedBlock({x, 2.5f, 0.0f}, {0.0f, 0.5f});
            FixedBlock({x, 3.0f, 0.0f});
        }
        play.world.Step();
        DropItem* block = Drop({x, 8.0f, 0.0f});
        // Placement starts from the hit block's own position and ignores its box offset: 3 + 0.5 +
        // 0.5 = 4 on A, but 2.5 + 0.5 + 0.5 = 3.5 on B, although their top faces are level.
        EXPECT_FLOAT_EQ(block->transform().position().y, c.y) << (c.aFirst ? "A first" : "B first");
        x += 10.0f;
    }
}

TEST_F(TowerTest, PlacementUsesTheHitBlocksScaleButNotItsOwn) {
    FixedBlock({10.0f, 3.0f, 0.0f}, {}, {1.0f, 2.0f, 1.0f});
    play.world.Step();
    DropItem* block = play.SpawnBlock({10.0f, 9.0f, 0.0f});
    // Set before the step, so the scale is already there when the block is placed.
    block->transform().SetLocalScale({1.0f, 3.0f, 1.0f});
    play.world.Step();
    // The support's half height is doubled to 1, while the block's own stays 0.5 in spite of its
    // scale of 3. Using that scale as well would give 5.5 instead of 4.5.
    EXPECT_FLOAT_EQ(block->transform().position().y, 3.0f + 1.0f + 0.5f);
}

TEST_F(TowerTest, OnlyABlockWithinTheViewDepthLiftsTheCharacter) {
    // Camera at 5: a block lifts the character only above 5 - 10.6 = -5.6.
    struct Case {
        float blockY;
        bool lifts;
    };
    float x = 10.0f;
    for (const Case c : {Case{-5.55f, true}, Case{-5.65f, false}, Case{-7.0f, false}}) {
        // The support sits one block height lower, so the dropped block comes to rest exactly at
        // blockY: -6.55 + 1 = -5.55.
        FixedBlock({x, c.blockY - 1.0f, 0.0f});
        play.world.Step();
        // Read anew in each case, because a case that lifts the character leaves it somewhere else
        // for the next one.
        const sky::Vector3 before = CharacterPosition();
        play.world.log().Clear();
        DropItem* block = Drop({x, -2.0f, 0.0f});
        ASSERT_NEAR(block->transform().position().y, c.blockY, 1e-5f);
        EXPECT_TRUE(block->IsFrozen()) << c.blockY;
        // Being out of view only prevents the lift. The block still freezes and becomes the last
        // one connected.
        EXPECT_EQ(play.tower->GetLastConnect(), block) << c.blockY;
        const sky::Vector3 lifted = block->transform().position() + sky::Vector3{0.0f, 0.3f, 0.0f};
        EXPECT_EQ(CharacterPosition(), c.lifts ? lifted : before) << c.blockY;
        EXPECT_EQ(play.world.log().CountExact(sky::Log::Level::Info, "Can't connect out of view"),
                  c.lifts ? 0 : 1)
            << c.blockY;
        // The two messages begin with the same words, so only an exact match can tell a block out
        // of view from one that found no support.
        EXPECT_EQ(play.world.log().CountExact(sky::Log::Level::Info, "Can't connect"), 0)
            << c.blockY;
        x += 10.0f;
    }
}

TEST_F(TowerTest, ADeadCharacterIsNeverLifted) {
    sky::SceneObject* hazard = play.world.Create("Hazard");
    hazard->transform().SetPosition(CharacterPosition());
    // The trigger lies right on the character, which kills it within the next two frames without
    // pushing it away.
    hazard->AddComponent<sky::BoxCollider2D>()->SetIsTrigger(true);
    hazard->AddComponent<Danger>();
    play.world.Step(2);
    ASSERT_TRUE(play.character->HasDied());
    DropItem* block = Drop({3.0f, 6.0f, 0.0f});
    EXPECT_TRUE(block->IsFrozen());
    // A lift would have set the character's x to the block's 3.
    EXPECT_NE(CharacterPosition().x, 3.0f);
}

TEST_F(TowerTest, CollapseThenRestartClearsTheTowerButKeepsItsPositions) {
    std::vector<DropItem*> blocks;
    for (int i = 0; i < 3; ++i) blocks.push_back(Drop({0.0f, 6.0f, 0.0f}));
    play.controller->TouchedDanger();
    for (DropItem* block : blocks) {
        EXPECT_FALSE(block->IsFrozen());
        EXPECT_FALSE(block->CanCollide());
        EXPECT_EQ(block->GetBody()->bodyType(), Body::Dynamic);
        EXPECT_FALSE(block->GetBody()->freezeRotation());
    }
    EXPECT_EQ(play.tower->ConnectedItems().size(), 3u) << "fallen blocks stay in the tower";

    std::vector<sky::Ref<sky::SceneObject>> objects;
    // The raw pointers cannot be used once the blocks are destroyed. A Ref turns false when its
    // object goes, so it can still be asked.
    for (DropItem* block : blocks) objects.emplace_back(&block->sceneObject());
    play.restart->Restart();
    // The last connection is cleared by the call itself, but the objects are gone only after the
    // next step.
    EXPECT_EQ(play.tower->GetLastConnect(), nullptr);
    play.world.Step();
    for (const auto& object : objects) EXPECT_FALSE(object);
    EXPECT_TRUE(play.tower->ConnectedItems().empty());
    // Three drops at the same x stack at 1, 2 and 3. This restart leaves the record alone; it is a
    // retry after death that turns it into a background tower.
    EXPECT_EQ(play.tower->RecordedPositions(),
              (std::vector<sky::Vector2>{{0.0f, 1.0f}, {0.0f, 2.0f}, {0.0f, 3.0f}}));
}

TEST_F(TowerTest, BlocksFarBelowTheCameraAreCleanedUpWhileTheirPositionsStay) {
    DropItem* low = Drop({0.0f, 6.0f, 0.0f});
    sky::Ref<sky::SceneObject> lowObject = &low->sceneObject();
    // A block that found nothing: kept only until it is out of play.
    DropItem* stray = Drop({30.0f, 6.0f, 0.0f});
    sky::Ref<sky::SceneObject> strayObject = &stray->sceneObject();
    ASSERT_FALSE(stray->IsFrozen());

    play.camera->transform().SetPosition({0.0f, 15.5f, -10.0f});  // the clean-up line at 0.5
    play.world.Step(2);
    EXPECT_TRUE(lowObject) << "at 1, above the line";
    // The line moves to 16.5 - 15 = 1.5, now above the low block at 1 but still well below the
    // stray at 6.
    play.camera->transform().SetPosition({0.0f, 16.5f, -10.0f});
    play.world.Step(2);
    EXPECT_FALSE(lowObject);
    EXPECT_TRUE(play.tower->ConnectedItems().empty());
    // Only the low block was recorded, since the stray never connected.
    EXPECT_EQ(play.tower->RecordedPositions().size(), 1u);
    play.world.StepSeconds(3.0f);
    ASSERT_TRUE(strayObject) << "a missed drop hangs in the sky";
    // Exact equality is intended: after three seconds the stray has not fallen at all.
    EXPECT_EQ(stray->transform().position().y, 6.0f);
    play.camera->transform().SetPosition({0.0f, 21.5f, -10.0f});  // the line passes it
    play.world.Step(2);
    EXPECT_FALSE(strayObject);
}

TEST_F(TowerTest, RestartRemovesBlocksThatNeverConnected) {
    DropItem* stray = Drop({30.0f, 6.0f, 0.0f});
    sky::Ref<sky::SceneObject> strayObject = &stray->sceneObject();
    // The stray is not among the tower's connected items, so the retry has to find and remove it
    // in some other way than through that list.
    play.controller->Retry();
    play.world.Step();
    EXPECT_FALSE(strayObject);
}

TEST_F(TowerTest, MakeCollidableTakesBlocksOnlyNearTheCamera) {
    // Camera at 5: the object collides below 8.
    DropItem* ledge = FixedBlock({10.0f, 9.0f, 0.0f});
    auto* sprite = ledge->sceneObject().AddComponent<sky::SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 0.8f};
    auto* box = ledge->GetComponent<sky::BoxCollider2D>();
    ledge->sceneObject().AddComponent<MakeCollidable>();
    // The ledge at 9 is above the limit of 8, which lies 3 above the camera, so its collider is
    // switched off.
    play.world.Step(2);
    EXPECT_FALSE(box->enabled());
    // Only alpha is quartered, from 0.8 to 0.2; the colour channels stay as they were.
    EXPECT_FLOAT_EQ(sprite->color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
    EXPECT_FALSE(Drop({10.0f, 12.0f, 0.0f})->IsFrozen()) << "casts miss a disabled collider";

    // The limit rises to 6.5 + 3 = 9.5, past the ledge at 9.
    play.camera->transform().SetPosition({0.0f, 6.5f, -10.0f});
    play.world.Step();
    EXPECT_TRUE(box->enabled());
    // The original colour must come back exactly, alpha included.
    EXPECT_EQ(sprite->color, (sky::Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_TRUE(Drop({10.0f, 12.0f, 0.0f})->IsFrozen());
}

TEST_F(TowerTest, MakeCollidableStartingDisabledKeepsItsColourUntilFirstEnabled) {
    DropItem* ledge = FixedBlock({10.0f, 9.0f, 0.0f});
    auto* sprite = ledge->sceneObject().AddComponent<sky::SpriteRenderer>();
    auto* box = ledge->GetComponent<sky::BoxCollider2D>();
    // Switched off before MakeCollidable is added, so the component finds the collider already
    // disabled and has no change to show as a fade.
    box->SetEnabled(false);
    ledge->sceneObject().AddComponent<MakeCollidable>();
    play.world.Step(2);
    EXPECT_EQ(sprite->color, sky::Color{});
    play.camera->transform().SetPosition({0.0f, 6.5f, -10.0f});
    play.world.Step();
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(sprite->color, sky::Color{});
    // The limit drops back to 8. This is the first time the component itself switches the collider
    // off, and only now does alpha go from 1 to 0.25.
    play.camera->transform().SetPosition({0.0f, 5.0f, -10.0f});
    play.world.Step();
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
}

}  // namespace
}  // namespace skystack
