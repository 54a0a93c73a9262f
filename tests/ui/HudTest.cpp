/*
 * Runs level attempts in quarter-second frames and checks what the player reads from them: the
 * running time, the best time, the progress bar and the height marks. A test wires the component
 * under test to the fixture's controller and steps once before it starts play, so first frames are
 * over by then. The character's height is set by hand, from 0 at the start to a finish at 100
 * unless a test moves it. Deaths are reported to the controller directly, while a win is found by
 * the controller as the world steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIText.h"
#include "sound/RandomSound.h"
#include "sound/SoundTestSupport.h"
#include "ui/BestLevelTime.h"
#include "ui/LevelProgress.h"
#include "ui/LevelTime.h"
#include "ui/Mark.h"
#include "ui/MeterMarks.h"
#include "ui/PlayFixture.h"
#include "ui/SecondsText.h"

namespace skystack {
namespace {

using sky::SceneObject;

class HudTest : public ::testing::Test {
  protected:
    sky::UIText* AddText(const std::string& name, const std::string& initial = "") {
        auto* text = world.Create(name)->AddComponent<sky::UIText>();
        text->text = initial;
        return text;
    }
    void Start() {
        if (!play.controller) play.AddController();
        world.Step();
        play.StartLevel();
    }

    // A frame lasts 0.25 s, which a float holds exactly, so 50 frames add up to exactly 12.5 s and
    // texts can be compared as strings. The world is declared before the fixture because the
    // fixture is built on it.
    sky::test::TestWorld world{0.25f};
    test::PlayFixture play{world};
};

TEST_F(HudTest, LevelTimeShowsTheRunningTimeAndKeepsTheFinalOne) {
    play.AddController();
    sky::UIText* text = AddText("Time");
    auto* time = world.Create("LevelTime")->AddComponent<LevelTime>();
    sky::test::Author(*time).Ref("_text", text).Ref("_gameController", play.controller);
    world.Step();
    EXPECT_EQ(text->text, "0.00s");
    play.StartLevel();
    // The text is written before the controller's routine adds the frame: it shows 50 frames.
    world.Step(50);
    EXPECT_EQ(text->text, "12.50s");
    // The shown text is one frame behind the controller, so the step after the death still moves
    // it from 12.50 to 12.75. The eight steps after that would add 2 s if the clock were still
    // running.
    play.controller->TouchedDanger();
    world.Step();
    EXPECT_EQ(text->text, "12.75s");
    world.Step(8);
    EXPECT_EQ(text->text, "12.75s");
}

// A stored time of 0 means no record and shows as a dash, though the log line still prints the 0.
// Before play starts the text has to stay as authored.
TEST_F(HudTest, BestLevelTimeShowsTheStoredRecordWhenPlayStarts) {
    struct Case {
        float stored;
        const char* text;
        const char* logged;
    };
    const std::vector<Case> cases = {{0.0f, "-", "highscore : 0"},
                                     {12.5f, "12.50s", "highscore : 12.5"},
                                     {7.5f, "7.50s", "highscore : 7.5"}};
    play.AddController();
    sky::UIText* text = AddText("Best", "untouched");
    auto* best = world.Create("BestLevelTime")->AddComponent<BestLevelTime>();
    best->gameState = play.gameState;
    sky::test::Author(*best).Ref("_text", text).Ref("_gameController", play.controller);
    world.Step();
    EXPECT_EQ(text->text, "untouched");
    for (const Case& c : cases) {
        play.level.SetFastestTime(c.stored);
        // Going back to the selector first makes the following start a fresh entry into play,
        // which is what makes the text get written again for this row's record.
        play.controller->GotoLevelSelector();
        play.StartLevel();
        EXPECT_EQ(text->text, c.text);
        EXPECT_TRUE(world.log().Contains(c.logged)) << c.logged;
    }
}

TEST_F(HudTest, BestLevelTimeKeepsItsTextWithoutALoadedLevel) {
    play.AddController();
    sky::UIText* text = AddText("Best", "9.99s");
    auto* best = world.Create("BestLevelTime")->AddComponent<BestLevelTime>();
    best->gameState = play.gameState;
    sky::test::Author(*best).Ref("_text", text).Ref("_gameController", play.controller);
    world.Step();
    // A null level leaves no record to read, so the old text has to survive and no highscore line
    // may be logged.
    play.controller->LoadLevel(nullptr);
    EXPECT_EQ(text->text, "9.99s");
    EXPECT_EQ(world.log().Count(sky::Log::Level::Info, "highscore"), 0);
}

TEST_F(HudTest, ProgressBarFillsFromStartToFinish) {
    play.AddController();
    SceneObject* bar = world.Create("Bar");
    bar->transform().SetLocalScale({0.3f, 1.0f, 1.0f});
    auto* progress = world.Create("Progress")->AddComponent<LevelProgress>();
    progress->gameController = play.controller;
    sky::test::Author(*progress).Ref("_bar", bar);
    world.Step(2);
    // Outside play the bar keeps its authored scale, even after two frames.
    EXPECT_EQ(bar->transform().localScale(), sky::Vector3(0.3f, 1.0f, 1.0f));

    play.StartLevel();
    struct Case {
        float height;
        float fill;
    };
    // The fill is the share of the climb from 0 to 100, held within 0 and 1: 25 gives 0.25, -10
    // gives 0 and 130 gives 1. The rows at 100 and above come last because reaching the finish can
    // end the attempt, after which the bar no longer follows the character.
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f},
                                           {50.0f, 0.5f},
                                           {25.0f, 0.25f},
                                           {-10.0f, 0.0f},
                                           {100.0f, 1.0f},
                                           {130.0f, 1.0f}}) {
        play.SetCharacterHeight(c.height);
        world.Step();
        EXPECT_EQ(bar->transform().localScale(), sky::Vector3(c.fill, 1.0f, 0.0f))
            << "height " << c.height;
    }
}

// The character keeps moving after the attempt is over, and neither display may follow it. A death
// at 40 has to leave the bar at 0.4 whether the figure then goes to 80 or to -30.
TEST_F(HudTest, WhenTheAttemptEndsTimeAndProgressStayAsTheyWereAtThatMoment) {
    struct Case {
        const char* name;
        float endHeight;  // a win at 100, else a death
        float heightAfter;
        float fill;
    };
    const Case cases[] = {
        {"a death, the figure flung up", 40.0f, 80.0f, 0.4f},
        {"a death, the figure falling away", 40.0f, -30.0f, 0.4f},
        {"a win", 100.0f, 20.0f, 1.0f},
    };
    play.AddController();
    sky::UIText* text = AddText("Time");
    auto* time = world.Create("LevelTime")->AddComponent<LevelTime>();
    sky::test::Author(*time).Ref("_text", text).Ref("_gameController", play.controller);
    SceneObject* bar = world.Create("Bar");
    auto* progress = world.Create("Progress")->AddComponent<LevelProgress>();
    progress->gameController = play.controller;
    sky::test::Author(*progress).Ref("_bar", bar);
    world.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before left the character at its heightAfter, so it is put back to 0 before the
        // next attempt starts.
        play.SetCharacterHeight(0.0f);
        play.StartLevel();
        world.Step(4);
        play.SetCharacterHeight(c.endHeight);
        world.Step(2);  // a win is seen on the controller's next progress check
        if (c.endHeight < 100.0f) play.controller->TouchedDanger();
        ASSERT_EQ(play.menuState->GetState(),
                  c.endHeight < 100.0f ? MenuState::State::Fail : MenuState::State::Success);
        // This frame lets the time text catch up with the controller's final time. Reading it
        // earlier would record a value that still changes once.
        world.Step();
        const std::string timeAtEnd = text->text;
        play.SetCharacterHeight(c.heightAfter);
        world.Step(6);
        EXPECT_NEAR(bar->transform().localScale().x, c.fill, 1e-5f);
        EXPECT_EQ(text->text, timeAtEnd);
        play.controller->GotoLevelSelector();
    }
}

// The record changes in the middle of play, so writing the text only at the start of play would
// leave the dash. The expected text comes from the controller's own time because the win may be
// seen on either of the two frames after the climb.
TEST_F(HudTest, BestLevelTimeShowsANewRecordTheMomentItIsSet) {
    play.AddController();
    sky::UIText* text = AddText("Best");
    auto* best = world.Create("BestLevelTime")->AddComponent<BestLevelTime>();
    best->gameState = play.gameState;
    sky::test::Author(*best).Ref("_text", text).Ref("_gameController", play.controller);
    world.Step();
    play.StartLevel();
    EXPECT_EQ(text->text, "-");
    world.Step(8);  // 2 s
    play.SetCharacterHeight(100.0f);
    world.Step(2);
    ASSERT_EQ(play.menuState->GetState(), MenuState::State::Success);
    EXPECT_EQ(text->text, FormatSeconds(play.controller->GetLevelTime()));
}

/// Height marks from a template, as authored: a label and a sound inside the mark.
class MeterMarksTest : public HudTest {
  protected:
    // Builds the template by hand outside the world and inactive, so it is not itself one of the
    // marks that the tests count. The names Label, Sound and Ding must match the paths used by the
    // lookup helpers below.
    MeterMarksTest() {
        markTemplate = std::make_unique<SceneObject>("Mark");
        markTemplate->SetActive(false);
        auto* mark = static_cast<Mark*>(markTemplate->AttachComponent(std::make_unique<Mark>()));
        SceneObject* label =
            markTemplate->AttachDetachedChild(std::make_unique<SceneObject>("Label"));
        auto* text = label->AttachComponent(std::make_unique<sky::WorldText>());
        SceneObject* sound =
            markTemplate->AttachDetachedChild(std::make_unique<SceneObject>("Sound"));
        auto* randomSound = sound->AttachComponent(std::make_unique<RandomSound>());
        SceneObject* variant = sound->AttachDetachedChild(std::make_unique<SceneObject>("Ding"));
        auto* source = static_cast<sky::AudioSource*>(
            variant->AttachComponent(std::make_unique<sky::AudioSource>()));
        // With no sound on awake, a playing source can only mean that the mark has fired.
        source->playOnAwake = false;
        source->clip = test::SilentClip(0.5f);
        sky::test::Author(*randomSound).Refs("_sounds", {source});
        sky::test::Author(*mark).Ref("_text", text).Ref("_sound", randomSound);
        mark->character = play.character;

        marks = world.Create("MeterMarks")->AddComponent<MeterMarks>();
        marks->gameState = play.gameState;
    }
    // Kept apart from the constructor because the controller does not exist until a test adds it.
    // Call it after AddController and before the first step.
    void Author() {
        sky::test::Author(*marks)
            .Ref("_percentMark", markTemplate->GetComponent<Mark>())
            .Ref("_gameController", play.controller);
    }
    // Tests rely on the order as well as the count: index 0 is the 25% mark and index 1 the 50%
    // mark.
    std::vector<Mark*> LiveMarks() {
        std::vector<Mark*> live;
        for (Mark* m : sky::FindAll<Mark>()) live.push_back(m);
        return live;
    }
    static std::string Label(Mark* mark) {
        return mark->sceneObject().FindChild("Label")->GetComponent<sky::WorldText>()->text;
    }
    static sky::AudioSource* Ding(Mark* mark) {
        return mark->sceneObject().FindChild("Sound/Ding")->GetComponent<sky::AudioSource>();
    }

    std::unique_ptr<SceneObject> markTemplate;
    MeterMarks* marks = nullptr;
};

// Marks stand at fixed shares of the climb, so a finish at 110 puts the first at 0.25 * 110 =
// 27.5. Finding exactly three on later rows also shows that the marks of the previous attempt are
// gone.
TEST_F(MeterMarksTest, ThreeMarksAtQuarterHalfAndThreeQuartersOfTheClimb) {
    struct Case {
        float finish;
        std::vector<float> heights;
    };
    const std::vector<Case> cases = {{100.0f, {25.0f, 50.0f, 75.0f}},
                                     {110.0f, {27.5f, 55.0f, 82.5f}},
                                     {50.0f, {12.5f, 25.0f, 37.5f}}};
    // Made after the marks: the controller's reaction to play starting still comes first.
    play.AddController();
    Author();
    world.Step();
    for (const Case& c : cases) {
        play.controller->GotoLevelSelector();
        play.finishLine->transform().SetPosition({0.0f, c.finish, 0.0f});
        play.StartLevel();
        world.Step();
        std::vector<Mark*> live = LiveMarks();
        ASSERT_EQ(live.size(), 3u);
        for (size_t i = 0; i < live.size(); ++i) {
            const sky::Vector3 at = live[i]->transform().position();
            EXPECT_EQ(at, sky::Vector3(0.0f, c.heights[i], 0.0f));
            EXPECT_EQ(Label(live[i]), std::to_string(25 * (i + 1)) + "%");
            EXPECT_TRUE(live[i]->sceneObject().activeSelf());
        }
    }
}

// The shares are taken of the remaining climb and added to the start: from 10 to 100 is 90, so the
// first mark is at 10 + 0.25 * 90 = 32.5.
TEST_F(MeterMarksTest, MarksStartFromTheCharactersHeight) {
    play.SetCharacterHeight(10.0f);  // its start position, taken at its first frame
    play.AddController();
    Author();
    world.Step();
    play.StartLevel();
    world.Step();
    std::vector<float> heights;
    for (Mark* m : LiveMarks()) heights.push_back(m->transform().position().y);
    EXPECT_EQ(heights, (std::vector<float>{32.5f, 55.0f, 77.5f}));
}

TEST_F(MeterMarksTest, RetryReplacesTheMarksAndLeavingPlayKeepsThem) {
    play.AddController();
    Author();
    world.Step();
    play.StartLevel();
    world.Step();
    const std::vector<Mark*> first = LiveMarks();
    play.controller->TouchedDanger();
    world.Step();
    EXPECT_EQ(LiveMarks(), first);
    play.controller->Retry();
    world.Step();
    const std::vector<Mark*> second = LiveMarks();
    ASSERT_EQ(second.size(), 3u);
    // The first marks may be destroyed by now, so their pointers are only compared and never
    // followed.
    for (Mark* m : second) EXPECT_EQ(std::find(first.begin(), first.end(), m), first.end());
}

// The comparison is strict: at exactly 25 the mark stays silent, at 25.01 it fires, and the 50%
// mark is not affected.
TEST_F(MeterMarksTest, AMarkFiresOnceTheFirstFrameTheCharacterIsAbove) {
    play.AddController();
    Author();
    world.Step();
    play.StartLevel();
    world.Step();
    Mark* quarter = LiveMarks()[0];
    play.SetCharacterHeight(25.0f);
    world.Step(2);
    EXPECT_FALSE(Ding(quarter)->isPlaying());
    play.SetCharacterHeight(25.01f);
    world.Step();
    EXPECT_TRUE(Ding(quarter)->isPlaying());
    EXPECT_FALSE(Ding(LiveMarks()[1])->isPlaying());

    // Stopping the sound by hand makes the last check meaningful: after the character drops and
    // climbs past the mark again, a playing source could only come from a second firing.
    Ding(quarter)->Stop();
    play.SetCharacterHeight(0.0f);
    world.Step();
    play.SetCharacterHeight(30.0f);
    world.Step(2);
    EXPECT_FALSE(Ding(quarter)->isPlaying());
}

}  // namespace
}  // namespace skystack
