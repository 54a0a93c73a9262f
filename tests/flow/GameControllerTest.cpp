/*
 * Follows attempts through the game controller: loading a level, measuring progress, winning,
 * dying, retrying, moving on and going back to the selector. The results are read from the game
 * state, the menu state and the level's stored record. A win is noticed by a check that runs at
 * intervals, so moving the character is not enough and time has to pass, which ReachFinish takes
 * care of. The last test builds a small scene by hand to check the order in which scripts hear
 * that play starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/Character.h"
#include "flow/FinishLine.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "flow/RestartController.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/content/Analytics.h"
#include "platform/content/Preferences.h"
#include "platform/core/Engine.h"
#include "support/PlayWorld.h"
#include "support/TestContent.h"
#include "tower/DropItem.h"
#include "tower/Tower.h"

namespace skystack {
namespace {

using Game = GameState::State;
using Menu = MenuState::State;

class GameControllerTest : public ::testing::Test {
  protected:
    // Subscribes before the first frame, so the change to the level selector at scene start is
    // recorded too.
    GameControllerTest() {
        play.menuState->Changed.Subscribe([this] { menus.push_back(play.menuState->GetState()); });
    }
    /// The scene's first frame.
    void Begin() { play.world.Step(); }
    /// Lifts the character to the finish line and waits for the next progress check.
    void ReachFinish() {
        MoveCharacterTo(Finish()->transform().position().y);
        // Slightly longer than the 0.2 seconds between checks, so at least one check sees the
        // character at the finish.
        world().StepSeconds(0.21f);
    }

    GameController& controller() { return *play.controller; }
    sky::test::TestWorld& world() { return play.world; }
    void MoveCharacterTo(float y) { play.character->transform().SetPosition({0.0f, y, 0.0f}); }
    // Searches on each call and keeps no pointer, because loading another level can bring another
    // finish line.
    FinishLine* Finish() { return sky::Find<FinishLine>(); }

    test::PlayWorld play;
    std::vector<Menu> menus;
};

TEST_F(GameControllerTest, SceneStartShowsTheSelectorWithNothingPlaying) {
    Begin();
    EXPECT_EQ(play.gameState->GetState(), Game::NotPlaying);
    // The list has one entry, so the start of the scene changes the menu exactly once.
    EXPECT_EQ(menus, std::vector<Menu>{Menu::LevelSeletor});
    EXPECT_TRUE(sky::Analytics::IsInitialised());
    EXPECT_FALSE(play.celebrationParticles->isPlaying());
    EXPECT_EQ(controller().LoadedLevelData(), test::PlayWorld::Level("levels/Short"));
}

TEST_F(GameControllerTest, LoadLevelPlaysTheNewLevelAndMeasuresItsFinish) {
    Begin();
    std::vector<LevelData*> loaded;
    // These expectations run inside the event: both states must already have changed when
    // subscribers hear of the level.
    controller().LevelLoaded.Subscribe([&](LevelData* level) {
        loaded.push_back(level);
        EXPECT_EQ(play.gameState->GetState(), Game::Playing);
        EXPECT_EQ(play.menuState->GetState(), Menu::InLevel);
    });
    LevelData* climb = test::PlayWorld::Level("levels/Climb");
    controller().LoadLevel(climb);
    EXPECT_EQ(loaded, std::vector<LevelData*>{climb});
    EXPECT_EQ(controller().LoadedLevelData(), climb);
    // Climb: the saw segment from y 1 to 9, the finish 4 above the goal segment's start.
    EXPECT_FLOAT_EQ(controller().GetDistToFinishLine(), 13.0f - 0.3f);
    // The value is the current distance divided by the distance at the start, so it begins at 1
    // and falls towards 0 at the finish.
    EXPECT_FLOAT_EQ(controller().GetNormalizedDistanceToFinishLine(), 1.0f);
    world().StepSeconds(1.0f);
    EXPECT_EQ(play.menuState->GetState(), Menu::InLevel) << "r = 1 at the start is no win";
    // The time routine's first pass, at the start, adds a frame too.
    EXPECT_NEAR(controller().GetLevelTime(), 1.0f + 1.0f / 60.0f, 1e-4f);
}

// A stored time of 0 means that none is recorded yet. The attempt takes a little over 0.5 seconds,
// so it beats 99 and cannot beat 0.25.
TEST_F(GameControllerTest, AWinRecordsOnlyAFirstOrStrictlyFasterTime) {
    Begin();
    struct Case {
        float stored;
        bool replaced;
    };
    for (const Case c : {Case{0.0f, true}, Case{99.0f, true}, Case{0.25f, false}}) {
        LevelData* level = test::PlayWorld::Level("levels/Short");
        // The level data is shared between the cases, so the time and the completed flag of the
        // last win have to be overwritten.
        level->SetFastestTime(c.stored);
        level->SetCompleted(false);
        controller().LoadLevel(level);
        world().StepSeconds(0.5f);
        ReachFinish();
        ASSERT_EQ(play.menuState->GetState(), Menu::Success) << c.stored;
        EXPECT_TRUE(play.celebrationParticles->isPlaying());
        EXPECT_EQ(play.gameState->GetState(), Game::NotPlaying);
        EXPECT_TRUE(level->Completed());
        const float time = controller().GetLevelTime();
        EXPECT_GT(time, 0.5f);
        // The upper limit is the 0.5 seconds played, up to 0.2 of waiting for the next check, and
        // two frames of rounding.
        EXPECT_LE(time, 0.5f + 0.2f + 2.0f / 60.0f);
        EXPECT_FLOAT_EQ(level->FastestTime(), c.replaced ? time : c.stored) << c.stored;
        world().StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(controller().GetLevelTime(), time) << "the time stops with the win";
    }
}

TEST_F(GameControllerTest, WinAndDeathExcludeEachOtherUntilTheNextRestart) {
    Begin();
    LevelData* level = test::PlayWorld::Level("levels/Short");
    controller().LoadLevel(level);
    DropItem* block = play.SpawnBlock({0.0f, 3.0f, 0.0f});
    world().Step();
    // The block has to be frozen at this point, or finding it unfrozen after the death would prove
    // nothing.
    ASSERT_TRUE(block->IsFrozen());

    controller().TouchedDanger();
    EXPECT_EQ(play.menuState->GetState(), Menu::Fail);
    EXPECT_FALSE(block->IsFrozen()) << "the tower collapsed";
    // Far above the finish at 5, and the half second covers several checks, so a living character
    // would win here.
    MoveCharacterTo(50.0f);
    world().StepSeconds(0.5f);
    EXPECT_EQ(play.menuState->GetState(), Menu::Fail) << "no win after death";
    EXPECT_FALSE(level->Completed());

    controller().Retry();
    EXPECT_FALSE(controller().hasDied());
    EXPECT_LE(controller().GetLevelTime(), 1.0f / 60.0f)
        << "reset, then the first pass of the new period";
    ReachFinish();
    ASSERT_EQ(play.menuState->GetState(), Menu::Success);
    // The reverse order: once the level is won, touching danger changes neither the menu nor the
    // died flag.
    controller().TouchedDanger();
    EXPECT_EQ(play.menuState->GetState(), Menu::Success) << "no death after a win";
    EXPECT_FALSE(controller().hasDied());
}

// With the start distance at 0, dividing by it would give 0 / 0, a NaN. The test expects a real
// number and no win, though the character stands on the finish line throughout.
TEST_F(GameControllerTest, AStartLevelWithTheFinishIsNeverWon) {
    // The character starts at the height of Short's finish line.
    play.character->transform().SetPosition({0.0f, 5.0f, 0.0f});
    Begin();
    controller().LoadLevel(test::PlayWorld::Level("levels/Short"));
    world().Step();
    // Confirms the special case itself: should the finish line of Short move, the test stops here
    // and does not pass for the wrong reason.
    ASSERT_FLOAT_EQ(controller().GetDistToFinishLine(), 0.0f);
    world().StepSeconds(1.0f);
    EXPECT_EQ(play.menuState->GetState(), Menu::InLevel);
    const LevelData* level = test::PlayWorld::Level("levels/Short");
    EXPECT_FALSE(level->Completed());
    EXPECT_EQ(level->FastestTime(), 0.0f);
    EXPECT_FALSE(std::isnan(controller().GetNormalizedDistanceToFinishLine()));
}

// The start distance is 5 - 0.3 = 4.7. Lowering the finish by 1 leaves 3.7, so the normalized
// value becomes 3.7 / 4.7, about 0.79; measuring the start again would give 1.
TEST_F(GameControllerTest, RetryWhilePlayingResetsTheAttemptButKeepsThePlayPeriod) {
    Begin();
    controller().LoadLevel(test::PlayWorld::Level("levels/Short"));
    world().StepSeconds(0.5f);
    const float start = controller().GetDistToFinishLine();
    Finish()->transform().Translate({0.0f, -1.0f, 0.0f});
    world().log().Clear();
    controller().Retry();
    EXPECT_EQ(world().log().Count(sky::Log::Level::Info, "RestartController.Restart();"), 1);
    // Exactly 0, because the running time routine is not started anew and so adds no first pass,
    // unlike a retry after a death.
    EXPECT_FLOAT_EQ(controller().GetLevelTime(), 0.0f);
    EXPECT_NEAR(controller().GetNormalizedDistanceToFinishLine(), (start - 1.0f) / start, 1e-5f)
        << "the start distance is not measured again";
    EXPECT_TRUE(play.tower->BackgroundTowers().empty()) << "no new play period";
    world().StepSeconds(0.5f);
    EXPECT_NEAR(controller().GetLevelTime(), 0.5f, 1e-3f) << "the time routine kept running";
}

// Climb is followed by Short, the last level of its world. After that comes a random level without
// level data, and from there the controller cannot tell which world to continue.
TEST_F(GameControllerTest, NextLevelFollowsTheWorldThenARandomLevelThenNothing) {
    Begin();
    // As from the win overlay: each level is won before moving on.
    controller().LoadLevel(test::PlayWorld::Level("levels/Climb"));
    ReachFinish();
    controller().GotoNextLevel();
    EXPECT_EQ(controller().LoadedLevelData(), test::PlayWorld::Level("levels/Short"));
    ReachFinish();
    controller().GotoNextLevel();
    EXPECT_EQ(controller().LoadedLevelData(), nullptr) << "after the last level: a random one";
    EXPECT_EQ(play.creator->levelData.Get(), nullptr);
    EXPECT_TRUE(controller().HasFinishLine()) << "the random level ends with the goal";

    // Winning the random level puts the menu on Success, and the failed call must leave it there.
    ReachFinish();
    world().log().Clear();
    controller().GotoNextLevel();
    EXPECT_EQ(world().log().Count(sky::Log::Level::Info, "worldData is missing"), 1);
    EXPECT_EQ(play.menuState->GetState(), Menu::Success);
    EXPECT_EQ(play.gameState->GetState(), Game::NotPlaying);
}

// The error count is read right after loading and again a second later; both times it is 1, so the
// repeated progress checks do not log it again.
TEST_F(GameControllerTest, ALevelWithoutFinishLinePlaysButCannotBeWon) {
    Begin();
    world().log().Clear();
    controller().LoadLevel(test::PlayWorld::Level("levels/Broken"));
    EXPECT_EQ(world().log().Count(sky::Log::Level::Error, "FinishLine"), 1);
    EXPECT_FALSE(controller().HasFinishLine());
    EXPECT_FLOAT_EQ(controller().GetNormalizedDistanceToFinishLine(), 1.0f) << "no progress";
    // Higher than the finish lines of the other levels here, so a win would show if one were
    // possible.
    MoveCharacterTo(100.0f);
    world().StepSeconds(1.0f);
    EXPECT_EQ(play.menuState->GetState(), Menu::InLevel);
    EXPECT_EQ(world().log().Count(sky::Log::Level::Error, "FinishLine"), 1);
}

TEST_F(GameControllerTest, BackToTheSelectorStopsPlayAndKeepsTheLevel) {
    Begin();
    controller().LoadLevel(test::PlayWorld::Level("levels/Short"));
    world().StepSeconds(0.5f);
    controller().GotoLevelSelector();
    EXPECT_TRUE(world().log().Contains("GameController.GotoLevelSelector();"));
    EXPECT_EQ(play.menuState->GetState(), Menu::LevelSeletor);
    EXPECT_EQ(play.gameState->GetState(), Game::NotPlaying);
    const float time = controller().GetLevelTime();
    // Half a second in the selector must add nothing to the level time.
    world().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(controller().GetLevelTime(), time);
    EXPECT_TRUE(controller().HasFinishLine());
}

/// Reads the controller's distances when play starts, as the height marks do.
class DistanceReader : public PlayStateScript {
    SKY_TYPE(DistanceReader)
  public:
    sky::Ref<GameController> controller;
    std::vector<float> distances;

  protected:
    void StartPlaying() override { distances.push_back(controller->GetDistToFinishLine()); }
};
// Takes over the base script's fields, which include the game state it listens to.
SKY_DEFINE_TYPE(DistanceReader) { fields.Inherit<PlayStateScript>(); }

// The reader starts a frame before the controller exists and so subscribes first; called in plain
// order of subscription, it would ask for a distance not yet measured. With the finish at 7 and
// the character at 0, a reading of 7 shows that the controller was served first.
TEST(GameControllerOrderTest, TheControllerMeasuresBeforeScriptsThatSubscribedEarlier) {
    sky::test::TestWorld world;
    sky::test::AddTestContent(world, test::FlowFixtureRoot());
    auto* state = world.Create("GameState")->AddComponent<GameState>();
    world.Create("MenuState")->AddComponent<MenuState>();
    world.Create("Restart")->AddComponent<RestartController>();
    world.Create("Character")->AddComponent<Character>();
    auto* reader = world.Create("Marks")->AddComponent<DistanceReader>();
    reader->gameState = state;
    world.Step();  // the reader subscribes first

    auto* controller = world.Create("GameController")->AddComponent<GameController>();
    controller->gameState = state;
    reader->controller = controller;
    // Starts the controller before the finish line exists, so the finish has to be found when the
    // level is loaded and not at the controller's start.
    world.Step();
    sky::SceneObject* finish = world.Create("Finish");
    finish->AddComponent<FinishLine>();
    finish->transform().SetPosition({0.0f, 7.0f, 0.0f});

    controller->LoadLevel(nullptr);  // no level creator here: only the states change
    // A single entry also shows that loading starts play once.
    EXPECT_EQ(reader->distances, std::vector<float>{7.0f});
}

}  // namespace
}  // namespace skystack
