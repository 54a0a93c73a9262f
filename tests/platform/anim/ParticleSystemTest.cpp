/*
 * Checks how an emitter plays, pauses, stops, bursts and ages its particles by counting them after
 * a known amount of simulated time. Most tests take a configured but idle emitter from the
 * fixture, start it, and advance it by world steps of 0.1 s or a direct call to Simulate. The
 * expected counts rest on the fixture's round numbers: at 10 per second, one step of a playing
 * emitter adds one particle.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest() : world(0.1f) {}

    /// An emitter with playOnAwake off: 10 per second, particles living 1 s, no randomness.
    ParticleSystem* MakeEmitter() {
        emitter = world.Create("Emitter");
        // The fields are set while the object is inactive, because playOnAwake takes effect on
        // activation.
        emitter->SetActive(false);
        auto* particles = emitter->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->rateOverTime = 10.0f;
        particles->lifetime = {1.0f, 1.0f};
        particles->speed = {1.0f, 1.0f};
        particles->spread = 0.0f;
        emitter->SetActive(true);
        return particles;
    }

    test::TestWorld world;
    SceneObject* emitter = nullptr;
};

TEST_F(ParticleSystemTest, PlayEmitsAtTheRateAndStopLetsParticlesDie) {
    ParticleSystem* particles = MakeEmitter();
    world.Step(3);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->isPlaying());
    particles->Play();
    EXPECT_TRUE(particles->isPlaying());
    world.Step(5);
    EXPECT_EQ(particles->particleCount(), 5);
    particles->Stop();
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FALSE(particles->isEmitting());
    world.Step(5);
    EXPECT_EQ(particles->particleCount(), 5);  // the oldest is 0.9 s old
    // The youngest particle had age 0 at the stop, so these steps take it to 1.1 s, past its life
    // of 1 s.
    world.Step(6);
    EXPECT_EQ(particles->particleCount(), 0);
    particles->Play();
    world.Step();
    EXPECT_EQ(particles->particleCount(), 1);
    particles->Stop(true);
    EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseHoldsEverythingAndPlayContinues) {
    ParticleSystem* particles = MakeEmitter();
    particles->gravity = {0.0f, -10.0f};
    particles->Play();
    world.Step(4);
    // A copy, not a reference, so that it keeps the state from before the pause.
    const std::vector<ParticleSystem::Particle> before = particles->particles();
    const float cycle = particles->cycleTime();
    particles->Pause();
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_TRUE(particles->isPaused());
    particles->Emit(3);  // nothing while paused
    world.Step(10);
    ASSERT_EQ(particles->particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(particles->particles()[i].position, before[i].position);
        EXPECT_EQ(particles->particles()[i].age, before[i].age);
    }
    particles->Play();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FLOAT_EQ(particles->cycleTime(), cycle);
    // The four particles from before the pause plus one new one; the three asked for while paused
    // are not made up later.
    world.Step();
    EXPECT_EQ(particles->particleCount(), 5);
    particles->Stop();
    particles->Pause();  // a stopped emitter has nothing to pause
    EXPECT_FALSE(particles->isPaused());
}

TEST_F(ParticleSystemTest, BurstsFireEachCycleAndAOneShotStopsWhenItsParticlesAreGone) {
    ParticleSystem* particles = MakeEmitter();
    particles->rateOverTime = 0.0f;
    particles->duration = 0.5f;
    particles->bursts = {{0.0f, 4}, {0.25f, 2}};
    particles->lifetime = {0.3f, 0.3f};
    particles->Play();
    world.Step();  // [0, 0.1): the burst at 0
    EXPECT_EQ(particles->particleCount(), 4);
    world.Step(2);  // [0.1, 0.3): the burst at 0.25; the first four die at 0.3
    EXPECT_EQ(particles->particleCount(), 6);
    world.Step(3);  // [0.3, 0.6): the cycle starts again at 0.5
    // By 0.6 s the first six particles are gone, and only the four from the burst at 0.5 are left.
    EXPECT_EQ(particles->particleCount(), 4);

    particles->Stop(true);
    particles->looping = false;
    particles->Play();
    // Five steps use up the 0.5 s duration, which ends emission. The two particles born at 0.25
    // are still alive, and they keep the emitter playing until they die.
    world.Step(5);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(particles->isEmitting());
    world.Step(3);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndChangeOverTheirLife) {
    ParticleSystem* particles = MakeEmitter();
    emitter->transform().SetPosition({3, 4, 0});
    emitter->transform().SetEulerAngles({0, 0, -90});  // "up" now points along +x
    particles->gravity = {0.0f, -2.0f};
    particles->startSize = 1.0f;
    particles->endSize = 0.0f;
    particles->startColor = {1, 1, 1, 1};
    particles->endColor = {1, 1, 1, 0};
    particles->Emit(1);
    ASSERT_EQ(particles->particleCount(), 1);
    // Gravity changes the velocity before the position: -2 * 0.5 = -1, then -1 * 0.5 = -0.5, so y
    // ends at 3.5. Moving first would leave y at 4. Along x the start speed of 1 gives 3 + 0.5.
    particles->Simulate(0.5f);
    const ParticleSystem::Particle& p = particles->particles()[0];
    EXPECT_NEAR(p.position.x, 3.5f, 1e-4f);
    EXPECT_NEAR(p.position.y, 4.0f - 0.5f, 1e-4f);  // velocity -1 after the step, then moved
    // At half of its 1 s life the particle is halfway between the start and end values, for size
    // and alpha alike.
    EXPECT_NEAR(particles->SizeOf(p), 0.5f, 1e-4f);
    EXPECT_NEAR(particles->ColorOf(p).a, 0.5f, 1e-4f);
    EXPECT_FALSE(particles->isPlaying());  // Emit alone does not play
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndBadDurationsDoNotSpin) {
    ParticleSystem* particles = MakeEmitter();
    particles->maxParticles = 7;
    particles->rateOverTime = 1000.0f;
    particles->duration = 0.0f;
    particles->Play();
    // The rate asks for a million particles over this time, and the zero duration gives a cycle
    // with no length; the call must still return, with the cap kept.
    particles->Simulate(1000.0f);
    EXPECT_EQ(particles->particleCount(), 7);
    // Negative time neither adds nor removes particles.
    particles->Simulate(-1.0f);
    EXPECT_EQ(particles->particleCount(), 7);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAgainOnEveryActivation) {
    // Built by hand because MakeEmitter turns playOnAwake off, and this test needs its default.
    emitter = world.Create("Emitter");
    emitter->SetActive(false);
    auto* particles = emitter->AddComponent<ParticleSystem>();
    emitter->SetActive(true);
    EXPECT_TRUE(particles->isPlaying());
    world.Step(5);
    EXPECT_GT(particles->particleCount(), 0);
    emitter->SetActive(false);
    emitter->SetActive(true);
    // Activation starts from scratch: old particles are dropped and the cycle begins again at 0.
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FLOAT_EQ(particles->cycleTime(), 0.0f);
}

}  // namespace
}  // namespace sky
