/*
 * Checks a component that plays one of several sound variants, in turn or at random, with a random
 * pitch and a cooldown shared by variant name. The fixture builds the component with its variants
 * as child objects, and Play returns the source it started or null when it played nothing, which
 * is what the tests examine. Play(true) is a separate path: it starts a carrier at the scene root
 * that outlives the component and removes itself when the clip ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "sound/RandomSound.h"
#include "sound/RemoveSoundWhenDone.h"
#include "sound/SoundTestSupport.h"
#include "support/Authoring.h"

namespace skystack {
namespace {

using sky::AudioSource;

/// Cooldowns are shared by variant name for the whole run; every test names its own variants.
std::string UniqueName(const std::string& stem) {
    // Static, so numbering runs on across tests in the same process and no test inherits a
    // cooldown from an earlier one.
    static int counter = 0;
    return stem + "_" + std::to_string(++counter);
}

class RandomSoundTest : public ::testing::Test {
  protected:
    /// A RandomSound with `names.size()` variants as children, named as given.
    RandomSound* MakeSound(const std::vector<std::string>& names, bool sequence = true) {
        sky::SceneObject* root = world.Create("Sound");
        auto* sound = root->AddComponent<RandomSound>();
        std::vector<sky::Object*> variants;
        for (const std::string& name : names) {
            variants.push_back(test::AddSource(world, name, 0.5f, root));
        }
        sky::test::Author(*sound).Refs("_sounds", variants).Set("_sequence", sequence);
        return sound;
    }
    AudioSource* Variant(RandomSound* sound, size_t index) {
        return sound->sceneObject().GetChild(index)->GetComponent<AudioSource>();
    }
    int IndexOf(RandomSound* sound, AudioSource* played) {
        if (played == nullptr) return -1;
        for (size_t i = 0; i < sound->sceneObject().ChildCount(); ++i) {
            if (Variant(sound, i) == played) return static_cast<int>(i);
        }
        // Kept apart from -1, so a failure tells a wrong source from a call that played nothing.
        return -2;  // a source that is not a variant
    }

    sky::test::TestWorld world{0.01f};
};

TEST_F(RandomSoundTest, SequencePlaysInTurnAndACooledDownCallDoesNotAdvance) {
    struct Call {
        float waitBefore;  // seconds of real time stepped before the call
        int expected;      // variant index, or -1 for nothing played
    };
    struct Case {
        const char* name;
        float cooldown;
        bool sharedName;
        std::vector<Call> calls;
    };
    // In the second case the shared name plays at 0.2 s, is refused 0.05 s later and plays variant
    // 1 at 0.31 s, so the refused call did not use up a turn. In the third case three names play
    // at the same moment, and the fourth call is refused because the turn is back at variant 0,
    // which has just played.
    const std::vector<Case> cases = {
        {"no cooldown", 0.0f, true, {{0, 0}, {0, 1}, {0, 2}, {0, 0}, {0, 1}}},
        {"blocked calls keep the turn",
         0.1f,
         true,
         {{0.2f, 0}, {0.05f, -1}, {0.06f, 1}, {0.0f, -1}, {0.2f, 2}, {0.2f, 0}}},
        {"distinct names do not block each other",
         0.1f,
         false,
         {{0.2f, 0}, {0.0f, 1}, {0.0f, 2}, {0.0f, -1}, {0.11f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shared = UniqueName("Tick");
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) names.push_back(c.sharedName ? shared : UniqueName("Tick"));
        RandomSound* sound = MakeSound(names);
        sound->globalCooldown = c.cooldown;
        for (size_t i = 0; i < c.calls.size(); ++i) {
            world.StepSeconds(c.calls[i].waitBefore);
            EXPECT_EQ(IndexOf(sound, sound->Play(false)), c.calls[i].expected) << "call " << i;
        }
        world.engine().DestroyImmediate(&sound->sceneObject());
    }
}

TEST_F(RandomSoundTest, CooldownHoldsBackANeverPlayedVariantRightAfterStart) {
    RandomSound* sound = MakeSound({UniqueName("Boom")});
    sound->globalCooldown = 0.3f;
    EXPECT_EQ(sound->Play(false), nullptr);
    world.StepSeconds(0.2f);
    EXPECT_EQ(sound->Play(false), nullptr);
    // That makes 0.31 s in all, just past the cooldown of 0.3 s. Had the refused call at 0.2 s
    // restarted the wait, this one would be refused as well.
    world.StepSeconds(0.11f);
    EXPECT_EQ(sound->Play(false), Variant(sound, 0));
}

TEST_F(RandomSoundTest, TwoComponentsWithSameNamedVariantsHoldEachOtherBack) {
    const std::string name = UniqueName("Drop");
    RandomSound* first = MakeSound({name});
    RandomSound* second = MakeSound({name});
    first->globalCooldown = 0.1f;
    second->globalCooldown = 0.5f;
    // One second clears the hold that both cooldowns place on variants right after the start.
    world.StepSeconds(1.0f);
    ASSERT_NE(first->Play(false), nullptr);
    world.StepSeconds(0.05f);
    EXPECT_EQ(second->Play(false), nullptr);
    world.StepSeconds(0.2f);
    // The cooldown that counts is the asking component's: 0.25 s is short of 0.5 s.
    EXPECT_EQ(second->Play(false), nullptr);
    // The same 0.25 s is enough for the first component, whose own cooldown is 0.1 s.
    EXPECT_NE(first->Play(false), nullptr);
}

TEST_F(RandomSoundTest, PitchStaysInItsRange) {
    struct Case {
        float min;
        float max;
    };
    for (const Case& c : std::vector<Case>{{1.0f, 1.0f}, {0.9f, 1.1f}, {0.5f, 2.0f}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        RandomSound* sound = MakeSound({UniqueName("Hit"), UniqueName("Hit")}, false);
        sky::test::Author(*sound).Set("_pitchMin", c.min).Set("_pitchMax", c.max);
        // Each starts at the opposite end of the range, so the first draw replaces both.
        float lowest = c.max;
        float highest = c.min;
        for (int i = 0; i < 200; ++i) {
            AudioSource* played = sound->Play(false);
            ASSERT_NE(played, nullptr);
            lowest = std::min(lowest, played->pitch);
            highest = std::max(highest, played->pitch);
        }
        EXPECT_GE(lowest, c.min);
        EXPECT_LE(highest, c.max);
        // The draws must come within a tenth of the range of either end, 0.02 for 0.9 to 1.1, so a
        // pitch stuck in the middle fails. With 200 even draws a miss is very unlikely. For the
        // range 1 to 1 the allowance is 0 and the pitch must be exactly 1.
        EXPECT_LE(lowest - c.min, (c.max - c.min) * 0.1f);
        EXPECT_LE(c.max - highest, (c.max - c.min) * 0.1f);
        world.engine().DestroyImmediate(&sound->sceneObject());
    }
}

TEST_F(RandomSoundTest, RandomModePicksEveryVariant) {
    sky::Random::InitState(7);
    RandomSound* sound = MakeSound({UniqueName("A"), UniqueName("B"), UniqueName("C")}, false);
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 300; ++i) ++counts[IndexOf(sound, sound->Play(false))];
    // An even choice gives about 100 each; the limit of 50 leaves ample room for chance.
    for (int count : counts) EXPECT_GT(count, 50);
}

TEST_F(RandomSoundTest, PlayingRestartsTheVariantFromItsBeginning) {
    RandomSound* sound = MakeSound({UniqueName("Saw")});
    AudioSource* variant = sound->Play(false);
    // The clip lasts 0.5 s, so the variant is still playing when the second call comes.
    world.StepSeconds(0.3f);
    EXPECT_GT(variant->time(), 0.2f);
    sound->Play(false);
    EXPECT_TRUE(variant->isPlaying());
    EXPECT_LT(variant->time(), 0.05f);
}

TEST_F(RandomSoundTest, NoVariantsOrAMissingVariantPlaysNothing) {
    RandomSound* empty = MakeSound({});
    EXPECT_EQ(empty->Play(false), nullptr);
    EXPECT_EQ(empty->Play(true), nullptr);

    RandomSound* broken = MakeSound({UniqueName("Gone")});
    // Destroying the child leaves the component's list with an entry whose object is gone. Play
    // must then return null and log one warning.
    world.engine().DestroyImmediate(broken->sceneObject().GetChild(0));
    EXPECT_EQ(broken->Play(false), nullptr);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "missing sound variant"), 1);
}

TEST_F(RandomSoundTest, PlaysOnceAtTheFirstFrameWhenAsked) {
    RandomSound* sound = MakeSound({UniqueName("Intro")});
    // The field is set after the component was added to an active object and still takes effect,
    // because it is read at the first frame.
    sky::test::Author(*sound).Set("_playOnStart", true);
    world.Step();
    EXPECT_TRUE(Variant(sound, 0)->isPlaying());
}

TEST_F(RandomSoundTest, MovedToRootSoundOutlivesItsObjectThenRemovesItself) {
    RandomSound* sound = MakeSound({UniqueName("Cheer")});
    AudioSource* variant = Variant(sound, 0);
    variant->pitch = 1.0f;
    // Equal limits fix the drawn pitch at 2, which differs from the variant's own 1, so the
    // carrier's pitch shows that the draw was applied to it.
    sky::test::Author(*sound).Set("_pitchMin", 2.0f).Set("_pitchMax", 2.0f);

    // Held as a Ref, not a raw pointer, so that it tests false once the carrier has been
    // destroyed.
    sky::Ref<AudioSource> carrier = sound->Play(true);
    ASSERT_TRUE(carrier);
    EXPECT_NE(carrier.Get(), variant);
    EXPECT_FALSE(variant->isPlaying());
    EXPECT_EQ(carrier->pitch, 2.0f);
    EXPECT_EQ(carrier->sceneObject().parent(), nullptr);
    EXPECT_TRUE(carrier->sceneObject().keepAcrossLoads());
    EXPECT_NE(carrier->GetComponent<RemoveSoundWhenDone>(), nullptr);

    world.engine().Destroy(&sound->sceneObject());
    world.StepSeconds(0.1f);
    ASSERT_TRUE(carrier);
    EXPECT_TRUE(carrier->isPlaying());
    // A 0.5 s clip at pitch 2 ends after 0.25 s.
    world.StepSeconds(0.2f);
    EXPECT_FALSE(carrier);
}

TEST_F(RandomSoundTest, MovedToRootSoundSurvivesItsSceneBeingUnloaded) {
    RandomSound* sound = MakeSound({UniqueName("Fanfare")});
    sky::Ref<AudioSource> carrier = sound->Play(true);
    world.engine().UnloadScene(world.scene());
    world.StepSeconds(0.2f);
    // After 0.2 s the 0.5 s clip is still running. The further 0.4 s takes it past its end, and
    // the carrier goes with it.
    ASSERT_TRUE(carrier);
    EXPECT_TRUE(carrier->isPlaying());
    world.StepSeconds(0.4f);
    EXPECT_FALSE(carrier);
}

}  // namespace
}  // namespace skystack
