/*
 * Checks that state holders raise a change only when the value differs, and that play scripts
 * start and stop their routines as the game enters and leaves Playing. Small test scripts count
 * their starts and routine passes, and the expected counts follow from the number of world steps.
 * A script needs its game state assigned before its first frame, because it then applies the state
 * that already holds and afterwards follows the changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "flow/PlayStateScript.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

using Game = GameState::State;
using Menu = MenuState::State;

/// Counts its play periods and the frames its one play routine ran.
class CountingScript : public PlayStateScript {
    SKY_TYPE(CountingScript)
  public:
    CountingScript() = default;
    explicit CountingScript(bool leads) : PlayStateScript(leads) {}
    // Shared start log, not owned; while it is null, starts are counted but not logged.
    std::vector<std::string>* trace = nullptr;
    std::string tag = "script";
    int starts = 0;
    int ticks = 0;
    /// Its own first-frame work had run by every start.
    bool preparedAtEveryStart = true;

  protected:
    void OnPlayScriptFirstFrame() override { _prepared = true; }
    void StartPlaying() override {
        ++starts;
        // Once one start comes before the preparation, the flag stays false for good.
        preparedAtEveryStart = preparedAtEveryStart && _prepared;
        if (trace) trace->push_back(tag);
        // Handing the routine over is what lets the base class stop it when play ends; the loop in
        // Tick never finishes by itself.
        AddPlayRoutine(StartRoutine(Tick()));
    }

  private:
    sky::Routine Tick() {
        for (;;) {
            // Counts before waiting, so the pass made during the start is included.
            ++ticks;
            co_await sky::NextFrame();
        }
    }
    bool _prepared = false;
};
SKY_DEFINE_TYPE(CountingScript) { fields.Inherit<PlayStateScript>(); }

class LeadingScript : public CountingScript {
    SKY_TYPE(LeadingScript)
  public:
    LeadingScript() : CountingScript(true) {}
};
SKY_DEFINE_TYPE(LeadingScript) { fields.Inherit<CountingScript>(); }

class PlayStateScriptTest : public ::testing::Test {
  protected:
    PlayStateScriptTest() {
        state = world.Create("State")->AddComponent<GameState>();
        // Subscribes before any script exists, so this listener comes first in line and counts as
        // one subscriber in the tests below.
        state->Changed.Subscribe([this] { raises.push_back(state->GetState()); });
    }
    // The fields are set after the component is added but before the caller steps the world, so
    // the script's first frame already finds its state, tag and trace.
    template <class T = CountingScript>
    T* AddScript(const std::string& tag = "script") {
        auto* script = world.Create(tag)->AddComponent<T>();
        script->gameState = state;
        script->tag = tag;
        script->trace = &order;
        return script;
    }

    sky::test::TestWorld world;
    GameState* state = nullptr;
    std::vector<Game> raises;
    std::vector<std::string> order;
};

// Each case lists the values set and the values that must be raised. The numbers are cast to the
// enum, where 2 is the game holder's default.
TEST(StateHolderTest, RaisesOnlyOnARealChangeAndAfterTheStore) {
    struct Case {
        std::vector<int> sets;
        std::vector<int> raised;
    };
    const std::vector<Case> cases = {
        {{2}, {}},               // the default value again
        {{0}, {0}},              // a real change
        {{0, 0, 0}, {0}},        // the same value repeatedly
        {{1, 2, 1}, {1, 2, 1}},  // alternating
    };
    for (const Case& c : cases) {
        sky::test::TestWorld world;
        auto* game = world.Create("G")->AddComponent<GameState>();
        std::vector<int> raised;
        // Reads the holder instead of noting the value that was set, which proves the order.
        // Raising before the store would turn the sets 1, 2, 1 into the record 2, 1, 2.
        game->Changed.Subscribe([&] { raised.push_back(static_cast<int>(game->GetState())); });
        for (int s : c.sets) game->SetState(static_cast<Game>(s));
        EXPECT_EQ(raised, c.raised);

        // The menu holder follows the same rule; its default is None (4).
        auto* menu = world.Create("M")->AddComponent<MenuState>();
        std::vector<int> menuRaised;
        menu->Changed.Subscribe([&] { menuRaised.push_back(static_cast<int>(menu->GetState())); });
        // Swaps the game default 2 for the menu default 4, so the same cases serve both holders:
        // 1, 2, 1 becomes 1, 4, 1.
        for (int s : c.sets) menu->SetState(static_cast<Menu>(s == 2 ? 4 : s));
        std::vector<int> expectedMenu;
        for (int r : c.raised) expectedMenu.push_back(r == 2 ? 4 : r);
        EXPECT_EQ(menuRaised, expectedMenu);
    }
}

TEST(PlayStateScriptStartTest, FirstFrameAppliesTheStateThatAlreadyHolds) {
    struct Case {
        Game before;
        int starts;
    };
    for (const Case& c : {Case{Game::Playing, 1}, Case{Game::NotPlaying, 0}, Case{Game::None, 0}}) {
        sky::test::TestWorld local;
        auto* game = local.Create("State")->AddComponent<GameState>();
        // Set before the script exists, so no change event can reach it; the script has to read
        // the state in its first frame.
        game->SetState(c.before);
        auto* script = local.Create("S")->AddComponent<CountingScript>();
        script->gameState = game;
        local.Step(3);
        EXPECT_EQ(script->starts, c.starts);
        // The first of the three steps starts the routine and makes pass 1, and the other two add
        // one pass each.
        EXPECT_EQ(script->ticks, c.starts == 0 ? 0 : 3);
        EXPECT_TRUE(script->preparedAtEveryStart);
    }
}

TEST_F(PlayStateScriptTest, EnteringPlayingAgainWhilePlayingChangesNothing) {
    auto* script = AddScript();
    world.Step();
    state->SetState(Game::Playing);
    world.Step(2);
    state->SetState(Game::Playing);  // a retry while playing
    world.Step(2);
    EXPECT_EQ(script->starts, 1);
    EXPECT_EQ(script->ticks, 5);  // first pass at the start, then one per frame
    // The second set raised nothing, so the script had no event to react to.
    EXPECT_EQ(raises, std::vector<Game>{Game::Playing});
}

TEST_F(PlayStateScriptTest, LeavingPlayingStopsEveryRoutineAndTheNextEntryStartsAFreshSet) {
    auto* script = AddScript();
    world.Step();
    state->SetState(Game::Playing);
    world.Step(2);
    state->SetState(Game::NotPlaying);
    world.Step(3);
    // One pass at the start and two from the steps; the three steps after play ended add none.
    EXPECT_EQ(script->ticks, 3);
    EXPECT_EQ(world.engine().routines().LiveCount(), 0u);

    state->SetState(Game::None);  // stopping an empty set does nothing
    state->SetState(Game::Playing);
    world.Step();
    EXPECT_EQ(script->starts, 2);
    // The 3 earlier passes, one at the new start and one from the single step.
    EXPECT_EQ(script->ticks, 5);
    EXPECT_EQ(world.engine().routines().LiveCount(), 1u);
}

/// Its one play routine ends play in its first pass, then counts the passes it is given.
class EndsPlayAtOnceScript : public PlayStateScript {
    SKY_TYPE(EndsPlayAtOnceScript)
  public:
    int passes = 0;

  protected:
    void StartPlaying() override { AddPlayRoutine(StartRoutine(EndPlay())); }

  private:
    sky::Routine EndPlay() {
        // The first pass runs during the start itself, so play ends while StartPlaying is still at
        // work. The base class has to stop this routine even though it is only now being handed
        // over.
        gameState->SetState(Game::NotPlaying);
        for (;;) {
            ++passes;
            co_await sky::NextFrame();
        }
    }
};
SKY_DEFINE_TYPE(EndsPlayAtOnceScript) { fields.Inherit<PlayStateScript>(); }

TEST_F(PlayStateScriptTest, ARoutineThatEndsPlayInItsFirstPassIsStoppedAtOnce) {
    auto* script = world.Create("S")->AddComponent<EndsPlayAtOnceScript>();
    script->gameState = state;
    world.Step();
    state->SetState(Game::Playing);
    world.Step(5);
    // The pass under way still runs on to its first wait, but none of the five steps resumes it.
    EXPECT_EQ(script->passes, 1);
    EXPECT_EQ(world.engine().routines().LiveCount(), 0u);
}

TEST_F(PlayStateScriptTest, ADestroyedScriptNoLongerListens) {
    auto* script = AddScript();
    world.Step();
    world.engine().DestroyImmediate(&script->sceneObject());
    state->SetState(Game::Playing);
    EXPECT_EQ(state->Changed.SubscriberCount(), 1u);  // the test's own
}

TEST_F(PlayStateScriptTest, ALeadingScriptStartsBeforeScriptsThatSubscribedEarlier) {
    AddScript("hud");
    world.Step();  // the hud subscribes first
    AddScript<LeadingScript>("controller");
    world.Step();
    state->SetState(Game::Playing);
    // Plain subscription order would give hud and then controller; leading reverses that.
    EXPECT_EQ(order, (std::vector<std::string>{"controller", "hud"}));
}

}  // namespace
}  // namespace skystack
