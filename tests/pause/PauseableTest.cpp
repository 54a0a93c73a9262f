/*
 * Checks the pauseables themselves: the base class with its own clock, and the ready kinds that
 * pause an animator, a particle system, a sound or a body on the same object. A kind saves what it
 * is about to change at its first pause, stops its target, and puts the saved state back on
 * resume. The tests therefore change the target while it is paused, to tell a restored value from
 * one that was merely left alone. Some pause through the manager and the shared layer, others call
 * the pauseable directly.
 */
#include <gtest/gtest.h>

#include "pause/PauseManager.h"
#include "pause/PauseProbe.h"
#include "pause/Pauseable.h"
#include "pause/ReadyPauseables.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "sound/SoundTestSupport.h"
#include "support/Authoring.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

using test::PauseProbe;

class PauseableTest : public ::testing::Test {
  protected:
    // The layer is set before a frame has run, so the kind registers under it at the next step.
    // The kind's target has to be on the same object.
    template <class Kind>
    Kind* AddKind(sky::SceneObject& object) {
        Kind* kind = object.AddComponent<Kind>();
        kind->layer = &layer;
        return kind;
    }

    sky::test::TestWorld world;
    // The initialisers run in the order of declaration, so world must stay above manager, which is
    // created in it.
    PauseManager* manager = world.Create("Pause")->AddComponent<PauseManager>();
    PauseLayer layer;
};

TEST_F(PauseableTest, TheClockStandsStillWhilePaused) {
    PauseProbe* probe = AddKind<PauseProbe>(*world.Create("Probe"));
    world.StepSeconds(0.1f);
    const float frameTotal = probe->frameTotal();
    const float stepTotal = probe->stepTotal();
    const int updates = probe->updates;
    // If no fixed update had run, the later check that their number stays the same would prove
    // nothing.
    ASSERT_GT(probe->fixedUpdates, 0);
    const int fixedUpdates = probe->fixedUpdates;
    const int lateUpdates = probe->lateUpdates;

    manager->Pause(&layer);
    // The deltas drop to zero in the pause call itself, with no frame in between, so code that
    // reads them later in the same frame does not move.
    EXPECT_EQ(probe->frameDelta(), 0.0f);
    EXPECT_EQ(probe->stepDelta(), 0.0f);
    world.StepSeconds(0.1f);
    EXPECT_EQ(probe->frameTotal(), frameTotal);
    EXPECT_EQ(probe->stepTotal(), stepTotal);
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(probe->fixedUpdates, fixedUpdates);
    EXPECT_EQ(probe->lateUpdates, lateUpdates);

    manager->Resume(&layer);
    EXPECT_EQ(probe->frameDelta(), 0.0f) << "until the next frame";
    world.Step();
    EXPECT_FLOAT_EQ(probe->frameDelta(), 1.0f / 60.0f);
    // The total grows by one frame of 1/60 s; the 0.1 s spent paused is not added.
    EXPECT_FLOAT_EQ(probe->frameTotal(), frameTotal + 1.0f / 60.0f);
}

TEST_F(PauseableTest, AnEmptyLayerTakesTheManagersDefault) {
    // Sets the manager's field by its name, as authored content would, so the string has to match
    // the field.
    sky::test::Author(*manager).Ref("_defaultLayer", &layer);
    PauseProbe* probe = world.Create("Probe")->AddComponent<PauseProbe>();
    world.Step();
    // Registering writes the default into the probe's own layer field, which was null until its
    // first frame.
    EXPECT_EQ(probe->layer.Get(), &layer);
    manager->Pause(&layer);
    EXPECT_TRUE(probe->IsPaused());
}

TEST_F(PauseableTest, WithoutAManagerNothingRegistersButDirectCallsWork) {
    // Leaves the fixture's manager pointer dangling, so it must not be used in the rest of this
    // test.
    world.engine().DestroyImmediate(&manager->sceneObject());
    PauseProbe* probe = world.Create("Probe")->AddComponent<PauseProbe>();
    world.Step();
    EXPECT_EQ(probe->layer.Get(), nullptr);
    probe->Pause();
    probe->Pause();
    probe->Resume();
    // The second Pause meets a pauseable that is already paused, so the handler does not run
    // again.
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->resumes, 1);
}

TEST_F(PauseableTest, AnAnimatorGetsBackTheSpeedItHadAtTheFirstPause) {
    sky::SceneObject* object = world.Create("Animated");
    auto* animator = object->AddComponent<sky::Animator>();
    animator->speed = 0.5f;
    auto* kind = AddKind<PauseableAnimator>(*object);
    world.Step();
    kind->Pause();
    EXPECT_EQ(animator->speed, 0.0f);
    animator->speed = 3.0f;  // changed by something else while paused
    kind->Pause();           // a second pause saves nothing
    kind->Resume();
    // The speed was saved as 0.5 at the first pause. Had the second pause saved again, 3.0 would
    // come back here.
    EXPECT_EQ(animator->speed, 0.5f);
}

TEST_F(PauseableTest, EmittersAndSoundsResumeOnlyWhenTheyWerePlaying) {
    for (bool playing : {true, false}) {
        sky::AudioSource* sound = test::AddSource(world, "Effect", 5.0f);
        sky::SceneObject* object = &sound->sceneObject();
        auto* particles = object->AddComponent<sky::ParticleSystem>();
        particles->playOnAwake = false;
        AddKind<PauseableParticleSystem>(*object);
        AddKind<PauseableSound>(*object);
        world.Step();
        // Both are stopped after the first step, so each pass starts from a known state whatever
        // they did on their own in that frame.
        particles->Stop();
        sound->Stop();
        if (playing) {
            particles->Play();
            sound->Play();
        }
        manager->Pause(&layer);
        EXPECT_FALSE(particles->isPlaying()) << playing;
        // A sound that was not playing is not marked as paused, and so there is nothing to start
        // on resume.
        EXPECT_EQ(sound->isPaused(), playing);
        manager->Resume(&layer);
        EXPECT_EQ(particles->isPlaying(), playing);
        EXPECT_FALSE(sound->isPaused());
        EXPECT_EQ(sound->isPlaying(), playing);
    }
}

TEST_F(PauseableTest, BodiesLeaveTheSimulationAndOnlyDynamicOnesGetTheirVelocityBack) {
    using Type = sky::Rigidbody2D::BodyType;
    struct Case {
        Type atResume;
        bool simulatedBefore;
        sky::Vector2 expectedVelocity;
    };
    // The second body becomes kinematic during its pause and keeps the zero velocity. The third
    // was out of the simulation before the pause and stays out, yet still gets its velocity back.
    const Case cases[] = {
        {Type::Dynamic, true, {2.0f, 3.0f}},
        {Type::Kinematic, true, {0.0f, 0.0f}},
        {Type::Dynamic, false, {2.0f, 3.0f}},
    };
    // The engine takes ownership of the physics world.
    world.engine().AddModule(std::make_unique<sky::PhysicsWorld>());
    for (const Case& c : cases) {
        sky::SceneObject* object = world.Create("Body");
        auto* body = object->AddComponent<sky::Rigidbody2D>();
        object->AddComponent<sky::BoxCollider2D>();
        auto* kind = AddKind<PauseableRigidbody>(*object);
        world.Step();
        body->SetSimulated(c.simulatedBefore);
        // No step runs from here to the checks, so the simulation cannot alter the velocities and
        // they can be compared exactly.
        body->SetVelocity({2.0f, 3.0f});
        body->SetAngularVelocity(45.0f);
        kind->Pause();
        EXPECT_FALSE(body->simulated());
        body->SetBodyType(c.atResume);
        // Zeroed during the pause, so that 2, 3 and 45 can only come from what the pause saved.
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        kind->Resume();
        EXPECT_EQ(body->simulated(), c.simulatedBefore);
        EXPECT_EQ(body->velocity(), c.expectedVelocity);
        EXPECT_EQ(body->angularVelocity(), c.atResume == Type::Dynamic ? 45.0f : 0.0f);
    }
}

TEST_F(PauseableTest, AReadyKindWithoutATargetWarnsOnceAndDoesNothing) {
    sky::SceneObject* object = world.Create("Bare");
    auto* kind = AddKind<PauseableSound>(*object);
    // Three frames run, and the warning must still be logged just once.
    world.Step(3);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning,
                                "PAUSE: Bare has a PauseableSound but no AudioSource"),
              1);
    kind->Pause();
    kind->Resume();
    EXPECT_FALSE(kind->IsPaused());
}

}  // namespace
}  // namespace skystack
