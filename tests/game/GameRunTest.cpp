#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/LevelDump.h"
#include "game/RandomLevel.h"
#include "game/RunDirector.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/content/DataAssets.h"
#include "platform/content/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/UnattendedRun.h"

namespace skystack {
namespace {

/// Presses NEXT as soon as the win card shows, as a fast tapper would: the next level starts
/// before anything else looks at the finished one.
class NextAtOnce : public sky::Component {
    SKY_TYPE(NextAtOnce)
  protected:
    void OnFrame() override {
        const auto* menu = sky::Find<MenuState>();
        if (menu == nullptr || menu->GetState() != MenuState::State::Success) return;
        if (auto* controller = sky::Find<GameController>()) controller->GotoNextLevel();
    }
};
SKY_DEFINE_TYPE(NextAtOnce) {}

using GameRun = test::UnattendedRun;

constexpr int kTwoMinutes = 120 * 60;

TEST(GameRunTest, TheBuiltInPlayerWinsEachWorldsFirstLevelAndTheResultKeepsItsOwnCounts) {
    for (const char* name : {"Meadow_1", "Canyon_1", "Storm_1"}) {
        GameRun run;
        run.options.level = name;
        run.options.autoplay = true;
        run.Start(true, [](sky::SceneObject& object) { object.AddComponent<NextAtOnce>(); });
        run.StepToQuit(kTwoMinutes);
        ASSERT_TRUE(run.world.engine().quitRequested()) << name;
        EXPECT_EQ(run.outcome.result, RunOutcome::Result::Won) << name;
        EXPECT_EQ(run.outcome.level, name);
        // The win stored the level's own time; NEXT started the next level in the same frame.
        const auto* level = sky::DataAssets::Find<LevelData>(name);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(run.outcome.time, level->FastestTime()) << name;
        EXPECT_GT(run.outcome.blocks, 0) << name;
        EXPECT_EQ(run.outcome.frames, sky::Time::frameCount()) << name;
    }
}

TEST(GameRunTest, ACollapsedTowerAndARetryPlayOnToAWin) {
    GameRun run;
    run.options.maxSeconds = -1.0;
    run.Start(true);
    GameController* controller = run.game.controller;
    MenuState* menu = run.game.menu;
    ASSERT_TRUE(run.game.Play("Canyon_1"));
    run.world.Step(90);
    controller->TouchedDanger();  // as if a hazard touched the character
    run.world.Step(120);          // the tower comes down
    EXPECT_EQ(menu->GetState(), MenuState::State::Fail);
    controller->Retry();
    for (int frame = 0; frame < kTwoMinutes && menu->GetState() == MenuState::State::InLevel;
         ++frame) {
        run.world.Step();
    }
    EXPECT_EQ(menu->GetState(), MenuState::State::Success);
}

TEST(GameRunTest, ALevelThatCannotBePlayedEndsTheRunAsAnError) {
    for (const char* name : {"nope", "RandomLevel"}) {
        GameRun run;
        run.options.level = name;
        run.Start(false);
        run.StepToQuit(10);
        EXPECT_TRUE(run.world.engine().quitRequested()) << name;
        EXPECT_EQ(run.outcome.result, RunOutcome::Result::Error) << name;
        EXPECT_EQ(run.outcome.ExitStatus(), 1) << name;
        EXPECT_TRUE(run.world.log().Contains(name)) << name;
    }
}

TEST(GameRunTest, ARandomSeedPlaysTheLevelOfThatSeedWhateverThePreferencesHold) {
    GameRun run;
    run.options.randomSeed = 7;
    sky::Preferences::SetString(
        LevelCreator::kSaveKey,
        R"({"seed":3,"cameraSpeed":1,"sawSpeed":1,"numberOfSegments":1,"segments":[]})");
    run.Start(false);
    run.world.Step(3);
    auto* creator = sky::Find<LevelCreator>();
    ASSERT_NE(creator, nullptr);
    std::vector<std::string> played;
    for (const auto& entry : creator->GetUsedSegments()) played.push_back(entry->assetName);
    const nlohmann::json dump = DescribeBuiltLevel(BuildLevel(nullptr, RandomLevelSettings(7)));
    std::vector<std::string> dumped;
    for (const auto& segment : dump["segments"]) dumped.push_back(segment["entry"]);
    EXPECT_EQ(played, dumped);
    EXPECT_GT(played.size(), 2u);
}

TEST(GameRunTest, AReplayEndsWithItsRecordingAndLingerDelaysTheQuit) {
    GameRun run;
    // A recording of 31 frames from the frame after the scene's first.
    sky::ScriptedInput& recording = run.world.input();
    recording.SetFrameDelta(recording.nextFrame() + 30, 1.0f / 60.0f);
    run.replay = &recording;
    run.replayLastFrame = recording.LastFrame();
    run.options.lingerFrames = 12;
    run.Start(false);
    run.StepToQuit(200);
    EXPECT_EQ(run.outcome.result, RunOutcome::Result::ReplayEnded);
    // The first frame past the recording ends the run (the script counts from 0, the engine
    // from 1); it draws 12 more.
    EXPECT_EQ(run.outcome.frames, *run.replayLastFrame + 2);
    EXPECT_EQ(sky::Time::frameCount(), run.outcome.frames + 12u);
}

}  // namespace
}  // namespace skystack
