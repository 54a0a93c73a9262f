#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flow/Danger.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/AutoPlayer.h"
#include "levels/Cannon.h"
#include "levels/LevelSegment.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "support/GameWorld.h"

namespace skystack {
namespace {

using Menu = MenuState::State;

/// Where the level's own hazards stand: every hazard inside a segment, by path.
struct Hazard {
    std::string path;
    sky::Vector3 position;
};

std::vector<Hazard> LevelHazards() {
    std::vector<Hazard> hazards;
    for (const Danger* danger : sky::FindAll<Danger>()) {
        if (danger->sceneObject().GetComponentInParent<LevelSegment>() == nullptr) continue;
        hazards.push_back({danger->sceneObject().Path(), danger->transform().position()});
    }
    std::sort(hazards.begin(), hazards.end(),
              [](const Hazard& a, const Hazard& b) { return a.path < b.path; });
    return hazards;
}

size_t CountObjects(const sky::SceneObject& object) {
    size_t count = 1;
    for (size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(*object.GetChild(i));
    return count;
}

size_t LiveObjects() {
    size_t count = 0;
    for (const sky::Scene* scene : sky::Engine::Current().Scenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) count += CountObjects(*scene->GetRoot(i));
    }
    return count;
}

TEST(LevelLifecycleTest, WithNoInputEveryLevelEndsInDeathOnceTheViewLeavesTheFigureBehind) {
    struct Case {
        const char* level;  // empty: a random level
        int seed;
    };
    for (const Case c : {Case{"Meadow_1", 0}, Case{"Canyon_3", 0}, Case{"Storm_6", 0}, Case{"", 7},
                         Case{"", 23}}) {
        const std::string name = *c.level ? c.level : "random " + std::to_string(c.seed);
        test::GameWorld game;
        if (*c.level) {
            ASSERT_TRUE(game.Play(c.level)) << name;
        } else {
            game.PlayRandom(c.seed);
        }
        const float seconds = game.StepUntilResult(30.0f);
        EXPECT_EQ(game.menu->GetState(), Menu::Fail) << name << " after " << seconds << " s";
        EXPECT_TRUE(game.controller->hasDied()) << name;
    }
}

TEST(LevelLifecycleTest, ALevelPickedAfterFallingBehindStartsAliveEvenOnALongFrame) {
    // Long frames, as a slow phone gives: the first frame of the new level steps physics before
    // any frame hook, so the kill edge must already stand under the reset view.
    test::GameWorld game(1.0f / 3.0f);
    ASSERT_TRUE(game.Play("Meadow_1"));
    game.StepUntilResult(30.0f);
    ASSERT_EQ(game.menu->GetState(), Menu::Fail);
    game.controller->GotoLevelSelector();
    game.world.Step();
    ASSERT_TRUE(game.Play("Meadow_5"));
    game.world.Step(2);
    EXPECT_EQ(game.menu->GetState(), Menu::InLevel);
    EXPECT_FALSE(game.controller->hasDied());
}

TEST(LevelLifecycleTest, ARetryFindsEveryHazardOfTheLevelWhereTheFreshLevelHadIt) {
    test::GameWorld game;
    ASSERT_TRUE(game.Play("Meadow_1"));
    game.world.Step();  // the hazards take their start places in their first frame
    const std::vector<Hazard> fresh = LevelHazards();
    ASSERT_FALSE(fresh.empty());

    // The built-in player climbs to the top, so the view passes every hazard on the way.
    sky::SceneObject* player = game.world.Create("Player");
    player->AddComponent<AutoPlayer>()->Configure(game.world.input());
    game.StepUntilResult(60.0f);
    ASSERT_EQ(game.menu->GetState(), Menu::Success);
    sky::Engine::Current().DestroyImmediate(player);

    game.controller->Retry();
    game.world.Step();
    const std::vector<Hazard> retried = LevelHazards();
    ASSERT_EQ(retried.size(), fresh.size());
    // Hazards far from the view keep their clock but not their pose; compare those within two
    // screens of the start view, which move every frame.
    const sky::Camera* camera = sky::Camera::main();
    const float awakeY = camera->transform().position().y + 4.0f * camera->orthographicSize;
    int compared = 0;
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(retried[i].path, fresh[i].path);
        if (fresh[i].position.y > awakeY) continue;
        ++compared;
        EXPECT_LT((retried[i].position - fresh[i].position).Length(), 1e-3f) << fresh[i].path;
    }
    EXPECT_GT(compared, 0);
}

TEST(LevelLifecycleTest, ShotsLeavePlaySoALongSessionOfCannonFireStaysBounded) {
    test::GameWorld game(1.0f / 20.0f);  // long frames: the physics still steps every 0.02 s
    ASSERT_TRUE(game.Play("Canyon_1"));
    size_t settled = 0;  // the most objects seen in the first minute
    size_t most = 0;
    for (int second = 1; second <= 1200; ++second) {
        game.world.StepSeconds(1.0f);
        // Nobody plays: each death is retried at once, so the cannons keep firing.
        if (game.menu->GetState() == Menu::Fail) game.controller->Retry();
        const size_t live = LiveObjects();
        if (second <= 60) settled = std::max(settled, live);
        most = std::max(most, live);
    }
    EXPECT_LE(most, settled + settled / 10) << "shots pile up";
}

TEST(LevelLifecycleTest, CannonsHoldFireWhileNothingIsPlayed) {
    test::GameWorld game;
    ASSERT_TRUE(game.Play("Canyon_1"));
    game.world.StepSeconds(0.5f);
    game.controller->GotoLevelSelector();
    std::vector<sky::Ref<sky::SceneObject>> waiting;
    for (const Cannon* cannon : sky::FindAll<Cannon>())
        waiting.emplace_back(cannon->preparedBullet());
    ASSERT_FALSE(waiting.empty());
    game.world.StepSeconds(10.0f);
    for (size_t i = 0; i < waiting.size(); ++i) {
        EXPECT_EQ(sky::FindAll<Cannon>()[i]->preparedBullet(), waiting[i].Get())
            << "a cannon fired behind the menus";
    }
}

}  // namespace
}  // namespace skystack
