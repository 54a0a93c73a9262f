/*
 * Checks when AdvancedSound raises its events. Tests subscribe first, step the world once so that
 * the component can pick up the AudioSource on its own object, then call Play and let time pass.
 * The destroy test needs no step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sound/AdvancedSound.h"
#include "sound/SoundTestSupport.h"

namespace skystack {
namespace {

class AdvancedSoundTest : public ::testing::Test {
  protected:
    sky::test::TestWorld world{0.01f};
};

TEST_F(AdvancedSoundTest, TakesItsOwnSourceAndReportsTheEndOnceRewound) {
    sky::AudioSource* source = test::AddSource(world, "Tape", 0.3f);
    auto* tape = source->sceneObject().AddComponent<AdvancedSound>();
    std::vector<AdvancedSound*> done;
    tape->onSoundDone.Subscribe([&done](AdvancedSound& s) { done.push_back(&s); });
    world.Step();
    // Nothing assigned `sound`; the component found the source itself.
    ASSERT_EQ(tape->sound.Get(), source);

    tape->Play();
    world.StepSeconds(0.2f);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(source->isPlaying());
    // The end falls between 0.2 and 0.4 seconds after Play, with the source stopped and back at
    // time 0.
    world.StepSeconds(0.2f);
    EXPECT_EQ(done, std::vector<AdvancedSound*>{tape});
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // More idle time must not raise the event again.
    world.StepSeconds(0.5f);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(AdvancedSoundTest, PlayingAgainWhilePlayingStillEndsOnce) {
    sky::AudioSource* source = test::AddSource(world, "Tape", 0.3f);
    auto* tape = source->sceneObject().AddComponent<AdvancedSound>();
    int done = 0;
    tape->onSoundDone.Subscribe([&done](AdvancedSound&) { ++done; });
    world.Step();
    tape->Play();
    world.StepSeconds(0.1f);
    // A second Play must not leave a second end pending; the wait is long enough for both to show.
    tape->Play();
    world.StepSeconds(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(AdvancedSoundTest, WithoutASourcePlayDoesNothing) {
    auto* tape = world.Create("Empty")->AddComponent<AdvancedSound>();
    int done = 0;
    tape->onSoundDone.Subscribe([&done](AdvancedSound&) { ++done; });
    world.Step();
    tape->Play();
    world.Step(3);
    EXPECT_EQ(done, 0);
}

TEST_F(AdvancedSoundTest, RaisesOnDestroyWithItself) {
    auto* tape = world.Create("Tape")->AddComponent<AdvancedSound>();
    AdvancedSound* destroyed = nullptr;
    tape->onDestroy.Subscribe([&destroyed](AdvancedSound& s) { destroyed = &s; });
    // The pointer is only compared afterwards, never followed, as its object is gone.
    world.engine().DestroyImmediate(&tape->sceneObject());
    EXPECT_EQ(destroyed, tape);
}

}  // namespace
}  // namespace skystack
