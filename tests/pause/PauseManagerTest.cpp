/*
 * Checks how the pause manager keeps a paused or running state for each layer and passes it on to
 * the pauseables registered in that layer. Layers are told apart by address, and the null layer
 * counts as one more key. The fixture writes the manager's Paused and Resumed events into one list
 * of strings, so a test can compare both which events came and in what order. Probes count the
 * calls they receive, and the last tests drive the manager through PauseControls, which can also
 * stop the game clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pause/PauseControls.h"
#include "pause/PauseManager.h"
#include "pause/PauseProbe.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace skystack {
namespace test {
// The header only declares the probe's type. This one definition also serves PauseableTest.cpp,
// which uses the probe without defining it, and it takes over the fields of Pauseable.
SKY_DEFINE_TYPE(PauseProbe) { fields.Inherit<Pauseable>(); }
}  // namespace test

namespace {

using test::PauseProbe;

class PauseManagerTest : public ::testing::Test {
  protected:
    // The manager has to exist before a probe's first frame, since that is when the probe
    // registers. Both handlers append to the same list, so pausing and then resuming the hazards
    // layer reads as "+hazards", "-hazards".
    void SetUp() override {
        manager = world.Create("Pause")->AddComponent<PauseManager>();
        manager->Paused.Subscribe(
            [this](PauseLayer* layer) { events.push_back("+" + Name(layer)); });
        manager->Resumed.Subscribe(
            [this](PauseLayer* layer) { events.push_back("-" + Name(layer)); });
    }
    std::string Name(PauseLayer* layer) const {
        if (layer == &hazards) return "hazards";
        if (layer == &sounds) return "sounds";
        if (layer == &menus) return "menus";
        // A null layer is a valid argument of the events and gets a name of its own; "?" would
        // show up in a failed comparison if some other layer were reported.
        return layer == nullptr ? "empty" : "?";
    }
    /// A pauseable of `layer`, registered (its first frame has run).
    PauseProbe* Registered(PauseLayer* layer) {
        PauseProbe* probe = world.Create("Probe")->AddComponent<PauseProbe>();
        // The layer must be set before the step, because registration takes the layer the probe
        // has in its first frame.
        probe->layer = layer;
        world.Step();
        return probe;
    }

    sky::test::TestWorld world;
    PauseManager* manager = nullptr;
    // The layers hold nothing the tests set; their addresses are what identifies them.
    PauseLayer hazards, sounds, menus;
    std::vector<std::string> events;
};

TEST_F(PauseManagerTest, PausingAndResumingRaiseOnlyOnRealChanges) {
    manager->Pause(&hazards);  // no pauseables at all: still recorded
    manager->Pause(&hazards);
    EXPECT_TRUE(manager->IsPaused(&hazards));
    manager->Resume(&hazards);
    manager->Resume(&hazards);
    manager->Resume(&sounds);
    EXPECT_FALSE(manager->IsPaused(&hazards));
    // Five calls give two events: the second Pause, the second Resume and the Resume of a layer
    // that was not paused change nothing and so raise nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"+hazards", "-hazards"}));
}

TEST_F(PauseManagerTest, LayersPauseOnlyTheirOwnPauseables) {
    PauseProbe* hazard = Registered(&hazards);
    PauseProbe* sound = Registered(&sounds);
    manager->Pause(&hazards);
    EXPECT_TRUE(hazard->IsPaused());
    EXPECT_FALSE(sound->IsPaused());
    manager->Resume(&sounds);
    EXPECT_TRUE(hazard->IsPaused()) << "resuming another layer";
    manager->Resume(&hazards);
    EXPECT_FALSE(hazard->IsPaused());
    EXPECT_EQ(hazard->pauses, 1);
    EXPECT_EQ(hazard->resumes, 1);
    // Neither count can be negative, so a sum of zero means the other layer's probe got no call of
    // either kind.
    EXPECT_EQ(sound->pauses + sound->resumes, 0);
}

TEST_F(PauseManagerTest, ToggleTwiceLeavesTheLayerRunning) {
    PauseProbe* hazard = Registered(&hazards);
    manager->TooglePause(&hazards);
    EXPECT_TRUE(hazard->IsPaused());
    manager->TooglePause(&hazards);
    EXPECT_FALSE(hazard->IsPaused());
    EXPECT_EQ(events, (std::vector<std::string>{"+hazards", "-hazards"}));
}

TEST_F(PauseManagerTest, EventsComeBeforeThePauseablesChange) {
    PauseProbe* hazard = Registered(&hazards);
    std::vector<bool> pausedWhenRaised;
    manager->Paused.Subscribe([&](PauseLayer*) { pausedWhenRaised.push_back(hazard->IsPaused()); });
    manager->Resumed.Subscribe(
        [&](PauseLayer*) { pausedWhenRaised.push_back(hazard->IsPaused()); });
    manager->Pause(&hazards);
    manager->Resume(&hazards);
    // On Paused the probe is still running, hence false; on Resumed it is still paused, hence
    // true. A handler that needs the new state can't read it from the pauseables.
    EXPECT_EQ(pausedWhenRaised, (std::vector<bool>{false, true}));
}

TEST_F(PauseManagerTest, APauseableThatRegistersIntoAPausedLayerIsPausedAtOnce) {
    manager->Pause(&hazards);
    PauseProbe* late = Registered(&hazards);
    EXPECT_TRUE(late->IsPaused());
    // The single step inside Registered runs the probe's own first-frame work, registers it and
    // pauses it, in that order. The manager must therefore remember that a layer is paused even
    // while the layer has no members.
    EXPECT_EQ(late->updates, 0) << "paused inside its own first frame, before any update";
    EXPECT_TRUE(late->preparedAtEveryPause) << "its own first-frame work comes first";
    manager->Resume(&hazards);
    world.Step();
    EXPECT_FALSE(late->IsPaused());
    EXPECT_EQ(late->updates, 1);
}

TEST_F(PauseManagerTest, ResumingALayerAlsoResumesOneOfItsPauseablesPausedOnItsOwn) {
    PauseProbe* hazard = Registered(&hazards);
    manager->Pause(&hazards);
    manager->Resume(&hazards);
    // The probe has one paused state and no count of who paused it. The layer's pause finds it
    // already paused, and the layer's resume then sets it running, although the direct Pause was
    // never answered by a direct Resume.
    hazard->Pause();
    manager->Pause(&hazards);
    manager->Resume(&hazards);
    EXPECT_FALSE(hazard->IsPaused());
}

TEST_F(PauseManagerTest, TheEmptyLayerIsAKeyOfItsOwn) {
    PauseProbe* noLayer = Registered(nullptr);  // the manager has no default layer
    PauseProbe* hazard = Registered(&hazards);
    EXPECT_EQ(noLayer->layer.Get(), nullptr);
    // Null means the layer of pauseables without one, not all layers, so the hazards probe keeps
    // running.
    manager->Pause(nullptr);
    EXPECT_TRUE(noLayer->IsPaused());
    EXPECT_FALSE(hazard->IsPaused());
    EXPECT_EQ(events, (std::vector<std::string>{"+empty"}));
}

TEST_F(PauseManagerTest, PauseAllAndResumeAllWalkTheAuthoredLayers) {
    // The setup covers three cases: hazards is listed and running, sounds is listed and already
    // paused, and menus is paused but not listed.
    manager->allLayers = {&hazards, &sounds};
    manager->Pause(&sounds);
    manager->Pause(&menus);  // not one of allLayers
    events.clear();

    manager->PauseAll();
    EXPECT_EQ(events, (std::vector<std::string>{"+hazards"})) << "sounds was paused already";
    EXPECT_TRUE(manager->IsAllPaused());
    manager->Resume(&hazards);
    // The answer is a state set by PauseAll and cleared by ResumeAll. It is not worked out from
    // the layers, so it stays true here although hazards is running again.
    EXPECT_TRUE(manager->IsAllPaused()) << "only ResumeAll clears it";

    events.clear();
    manager->ResumeAll();
    // Only sounds is still paused among the listed layers, so it alone raises an event; menus
    // stays paused because ResumeAll does not go beyond the list.
    EXPECT_EQ(events, (std::vector<std::string>{"-sounds"}));
    EXPECT_FALSE(manager->IsAllPaused());
    EXPECT_TRUE(manager->IsPaused(&menus));
}

TEST_F(PauseManagerTest, RemovedPauseablesKeepTheirStateAndAreLeftAlone) {
    PauseProbe* hazard = Registered(&hazards);
    manager->Pause(&hazards);
    manager->Remove(*hazard);
    manager->Remove(*hazard);  // not registered any more: nothing
    manager->Resume(&hazards);
    // Removing a pauseable does not resume it. Whoever removes a paused one has to resume it
    // directly if it is to run again.
    EXPECT_TRUE(hazard->IsPaused());
    // A destroyed pauseable leaves on its own.
    PauseProbe* gone = Registered(&sounds);
    // The pointer must not be used after this. The pause that follows shows that the manager no
    // longer reaches for the destroyed object, and the event shows that the layer was paused all
    // the same.
    world.engine().DestroyImmediate(&gone->sceneObject());
    manager->Pause(&sounds);
    EXPECT_EQ(events.back(), "+sounds");
}

TEST_F(PauseManagerTest, ManyLeavingInAnyOrderLeaveTheRestRegistered) {
    std::vector<PauseProbe*> probes;
    // Each call steps the world once, so the probes register one after the other and their index
    // is their place in the order.
    for (int i = 0; i < 9; ++i) probes.push_back(Registered(&hazards));
    // Enough leave for the list to be swept, in an order that is not the list's.
    for (int i : {4, 0, 8, 2, 6, 5}) manager->Remove(*probes[i]);
    manager->Pause(&hazards);
    for (int i = 0; i < 9; ++i) {
        // Of the nine, 4, 0, 8, 2, 6 and 5 have left, which leaves 1, 3 and 7.
        const bool stays = i == 1 || i == 3 || i == 7;
        EXPECT_EQ(probes[i]->IsPaused(), stays) << "probe " << i;
    }
    // Probe 3 is paused at this point and would keep that state after leaving, so the layer is
    // resumed first; otherwise the last check could not tell whether the next pause had reached
    // it.
    manager->Resume(&hazards);
    manager->Remove(*probes[3]);
    manager->Remove(*probes[4]);  // left before the sweep: nothing
    PauseProbe* late = Registered(&hazards);
    manager->Pause(&hazards);
    EXPECT_TRUE(probes[1]->IsPaused() && probes[7]->IsPaused() && late->IsPaused());
    EXPECT_FALSE(probes[3]->IsPaused() || probes[4]->IsPaused());
}

TEST_F(PauseManagerTest, ControlsPauseTheirLayersAndStopTheGameClock) {
    PauseProbe* hazard = Registered(&hazards);
    PauseProbe* sound = Registered(&sounds);
    auto* controls = world.Create("Controls")->AddComponent<PauseControls>();
    controls->layers = {&hazards, &sounds};
    controls->stopsGameTime = true;

    controls->Pause();
    EXPECT_TRUE(hazard->IsPaused() && sound->IsPaused());
    EXPECT_EQ(sky::Time::timeScale(), 0.0f);
    const double gameTime = sky::Time::time();
    const double realTime = sky::Time::realtimeSinceStartup();
    world.Step(10);
    EXPECT_EQ(sky::Time::time(), gameTime);
    // Ten steps of 1/60 s are about 0.167 s, so real time has to be more than 0.1 s ahead while
    // the scaled time is exactly where it was.
    EXPECT_GT(sky::Time::realtimeSinceStartup(), realTime + 0.1);

    controls->Resume();
    EXPECT_EQ(sky::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hazard->IsPaused() || sound->IsPaused());
}

TEST(PauseControlsTest, WithoutAManagerOnlyTheClockStops) {
    sky::test::TestWorld world;
    PauseLayer layer;
    auto* controls = world.Create("Controls")->AddComponent<PauseControls>();
    controls->layers = {&layer};
    controls->stopsGameTime = true;
    controls->Pause();
    EXPECT_EQ(sky::Time::timeScale(), 0.0f);
    // Destroyed while it still holds the clock at zero, without a Resume. The scale is read
    // through a static call, so a control that left it at zero would stop time for whatever runs
    // on.
    world.engine().DestroyImmediate(&controls->sceneObject());
    EXPECT_EQ(sky::Time::timeScale(), 1.0f) << "a control that goes gives the clock back";
}

}  // namespace
}  // namespace skystack
