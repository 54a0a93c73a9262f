/*
 * Checks sounds whose volume, pitch or filter follows the speed of a rigid body, along with a
 * contact sound on a cooldown and a component that wakes an object once its body falls. A test
 * gives a body a known speed, adds the sound component, authors its private fields by name, then
 * steps the world or raises a contact hook by hand and reads the audio source. Where a component
 * reads its fields on activation, the object is switched off first, authored, and switched on
 * again. The expected numbers come from a ratio between 0 and 1, multiplied into the authored
 * volume or used to blend between two limits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio/AudioLowPassFilter.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "sound/ArmWhenFalling.h"
#include "sound/CollisionSoundLoopedVolumeBasedOnAngularVel.h"
#include "sound/CollisionSoundLoopedVolumeBasedVelocity.h"
#include "sound/CollisionSoundWithCooldown.h"
#include "sound/LoopedSoundBasedOnAngularVel.h"
#include "sound/RandomSoundWithVolumeBasedOnAngularVel.h"
#include "sound/SoundTestSupport.h"
#include "sound/SpeedRatio.h"
#include "support/Authoring.h"

namespace skystack {
namespace {

class MotionSoundTest : public ::testing::Test {
  protected:
    /// A kinematic body, so it keeps the speed it is given.
    sky::Rigidbody2D* Body(const std::string& name) {
        // Kinematic matters because gravity and contacts do not change such a body's velocity, so
        // a speed set once still holds after several steps and the expected ratios stay exact.
        auto* body = world.Create(name)->AddComponent<sky::Rigidbody2D>();
        body->SetBodyType(sky::Rigidbody2D::BodyType::Kinematic);
        return body;
    }
    // Supplies the other party of a contact. The tests raise the trigger hooks themselves through
    // HookDispatch, so where this box lies and how large it is play no part.
    sky::Collider2D* Toucher(const std::string& name) {
        return world.Create(name)->AddComponent<sky::BoxCollider2D>();
    }

    static constexpr float kFrame = 0.05f;
    // The test framework builds a new fixture for each test, so objects, log and elapsed time
    // start afresh and names such as "Block" can be reused between tests.
    sky::test::TestWorld world{kFrame};
};

TEST_F(MotionSoundTest, SpeedRatiosAreCappedSharesOfTheFullScale) {
    struct Case {
        const char* name;
        float angular;
        sky::Vector2 velocity;
        float fullScale;
        float ratio;
    };
    // Each row sets either a spin or a linear velocity, never both, so a component that reads the
    // wrong one shows up. For the velocity (3, -4) with a full scale of 8, the larger component
    // gives 4 / 8 = 0.5, while the length 5 would give 0.625.
    const Case cases[] = {
        {"half the angular full scale", 500.0f, {}, 1000.0f, 0.5f},
        {"spinning clockwise counts the same", -500.0f, {}, 1000.0f, 0.5f},
        {"past the full scale is capped", 2000.0f, {}, 1000.0f, 1.0f},
        {"the larger component, not the length", 0.0f, {3.0f, -4.0f}, 8.0f, 0.5f},
        {"at rest", 0.0f, {}, 1000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sky::Rigidbody2D* body = Body("Body");
        body->SetAngularVelocity(c.angular);
        body->SetVelocity(c.velocity);
        auto* spin =
            body->sceneObject().AddComponent<CollisionSoundLoopedVolumeBasedOnAngularVel>();
        sky::test::Author(*spin).Ref("speedRigibody", body).Set("_maxAngularVel", c.fullScale);
        auto* slide = body->sceneObject().AddComponent<CollisionSoundLoopedVolumeBasedVelocity>();
        sky::test::Author(*slide).Ref("_speedRigibody", body).Set("_maxVelocity", c.fullScale);
        auto* hit = body->sceneObject().AddComponent<CollisionSoundWithCooldown>();
        sky::test::Author(*hit).Ref("speedRigidbody", body).Set("_maxVelocity", c.fullScale);
        auto* loop = body->sceneObject().AddComponent<LoopedSoundBasedOnAngularVel>();
        sky::test::Author(*loop).Ref("_rigidbody", body).Set("_maxAngularVel", c.fullScale);
        auto* shot = body->sceneObject().AddComponent<RandomSoundWithVolumeBasedOnAngularVel>();
        sky::test::Author(*shot).Ref("_rigidbody", body).Set("_maxAngularVel", c.fullScale);

        // Tells which kind of speed the row sets. The components that read the other kind must
        // then report 0, since the body has none of it. In the row at rest both flags are false
        // and all five are compared with the row's own ratio, which is 0 as well.
        const bool linear = c.velocity.x != 0.0f || c.velocity.y != 0.0f;
        const bool angular = c.angular != 0.0f;
        EXPECT_FLOAT_EQ(spin->GetSpeedRatio(), linear ? 0.0f : c.ratio);
        EXPECT_FLOAT_EQ(loop->GetSpeedRatio(), linear ? 0.0f : c.ratio);
        EXPECT_FLOAT_EQ(shot->GetSpeedRatio(), linear ? 0.0f : c.ratio);
        EXPECT_FLOAT_EQ(slide->GetSpeedRatio(), angular ? 0.0f : c.ratio);
        EXPECT_FLOAT_EQ(hit->GetSpeedRatio(), angular ? 0.0f : c.ratio);
        // Removed at once, so the next row starts with a new body and no components left from this
        // one.
        world.engine().DestroyImmediate(&body->sceneObject());
    }
}

TEST_F(MotionSoundTest, AFullScaleNotAboveZeroIsRefusedByNameAndReadsZero) {
    for (const float fullScale : {0.0f, -5.0f}) {
        SCOPED_TRACE(fullScale);
        // Without this, the messages logged for a full scale of 0 would still satisfy the checks
        // in the pass for -5.
        world.log().Clear();
        sky::Rigidbody2D* body = Body("Grinder");
        // Both speeds are well away from zero, so a ratio of 0 can only come from the refused full
        // scale and not from a body at rest.
        body->SetAngularVelocity(300.0f);
        body->SetVelocity({2.0f, 0.0f});
        // Authored on a dormant object, as content is, so the check runs at creation.
        body->sceneObject().SetActive(false);
        auto* spin =
            body->sceneObject().AddComponent<CollisionSoundLoopedVolumeBasedOnAngularVel>();
        sky::test::Author(*spin).Ref("speedRigibody", body).Set("_maxAngularVel", fullScale);
        auto* hit = body->sceneObject().AddComponent<CollisionSoundWithCooldown>();
        sky::test::Author(*hit).Ref("speedRigidbody", body).Set("_maxVelocity", fullScale);
        body->sceneObject().SetActive(true);
        // Compared exactly: a division by 0 would give infinity, or 1 after capping, and a
        // division by -5 would give a negative ratio or a wrongly signed one.
        EXPECT_EQ(spin->GetSpeedRatio(), 0.0f);
        EXPECT_EQ(hit->GetSpeedRatio(), 0.0f);
        EXPECT_TRUE(
            world.log().Contains("Grinder (CollisionSoundLoopedVolumeBasedOnAngularVel): "
                                 "_maxAngularVel must be above 0"));
        EXPECT_TRUE(world.log().Contains("Grinder (CollisionSoundWithCooldown): _maxVelocity"));
        world.engine().DestroyImmediate(&body->sceneObject());
    }
}

TEST_F(MotionSoundTest, LoopedCollisionSoundFollowsSpeedAndPlaysOnlyWhileTouched) {
    sky::Rigidbody2D* body = Body("Saw");
    body->SetAngularVelocity(500.0f);
    sky::AudioSource* grind = test::AddSource(world, "Grind", 1.0f, &body->sceneObject());
    grind->loop = true;
    // The authored volume is the loudest the loop gets. It has to be set before activation,
    // because the component later overwrites the same field with scaled values.
    grind->volume = 0.8f;
    body->sceneObject().SetActive(false);
    auto* sound = body->sceneObject().AddComponent<CollisionSoundLoopedVolumeBasedOnAngularVel>();
    sky::test::Author(*sound)
        .Ref("speedRigibody", body)
        .Ref("_sound", grind)
        .Set("_pitchMin", 0.8f)
        .Set("_pitchMax", 1.2f);
    body->sceneObject().SetActive(true);
    world.Step();
    // The speed of 500 gives a ratio of 0.5 at the component's own default full scale. Pitch is
    // then 0.8 + 0.5 * (1.2 - 0.8) = 1.0 and volume 0.8 * 0.5 = 0.4. Both are written before
    // anything has touched the body, while the source stays silent.
    EXPECT_FLOAT_EQ(grind->pitch, 1.0f);
    EXPECT_FLOAT_EQ(grind->volume, 0.4f);
    EXPECT_FALSE(grind->isPlaying());

    sky::Collider2D* block = Toucher("Block");
    sky::Collider2D* character = Toucher("Character");
    sky::HookDispatch::TriggerEnter(*sound, *block);
    sky::HookDispatch::TriggerEnter(*sound, *character);
    world.Step();
    EXPECT_TRUE(grind->isPlaying());
    // The first to leave stops it, although the other still touches.
    sky::HookDispatch::TriggerExit(*sound, *block);
    EXPECT_FALSE(grind->isPlaying());

    body->SetAngularVelocity(0.0f);
    world.Step();
    // At rest the pitch falls to its lower limit, not to zero, while the volume does reach zero.
    EXPECT_FLOAT_EQ(grind->pitch, 0.8f);
    EXPECT_FLOAT_EQ(grind->volume, 0.0f);
}

TEST_F(MotionSoundTest, SpinningLoopOpensItsLowPassFrom1500To5000Hertz) {
    sky::Rigidbody2D* body = Body("Bar");
    sky::AudioSource* whoosh = test::AddSource(world, "Whoosh", 1.0f, &body->sceneObject());
    whoosh->volume = 0.6f;
    auto* filter = whoosh->sceneObject().AddComponent<sky::AudioLowPassFilter>();
    body->sceneObject().SetActive(false);
    auto* sound = body->sceneObject().AddComponent<LoopedSoundBasedOnAngularVel>();
    sky::test::Author(*sound)
        .Ref("_rigidbody", body)
        .Ref("_sound", whoosh)
        .Ref("_lowPassFilter", filter);
    body->sceneObject().SetActive(true);
    struct Case {
        float angular;
        float cutoff;
        float volume;
    };
    // The cutoff is 1500 + ratio * 3500, so a ratio of 0.5 gives 3250. The volume is 0.6 * ratio,
    // always taken from the authored 0.6: scaling the last written value would leave it at 0 after
    // the first row. The row for -4000 shows that both the sign and the excess over full scale are
    // dropped.
    for (const Case& c : {Case{0.0f, 1500.0f, 0.0f}, Case{500.0f, 3250.0f, 0.3f},
                          Case{1000.0f, 5000.0f, 0.6f}, Case{-4000.0f, 5000.0f, 0.6f}}) {
        SCOPED_TRACE(c.angular);
        body->SetAngularVelocity(c.angular);
        world.Step();
        EXPECT_EQ(filter->cutoffFrequency, c.cutoff);
        EXPECT_FLOAT_EQ(whoosh->volume, c.volume);
    }
    // The same formula called directly at a ratio the table does not reach: 1500 + 0.3 * 3500 =
    // 2550.
    EXPECT_EQ(LoopedSoundBasedOnAngularVel::CutoffFor(0.3f), 2550.0f);
}

/// Turns its object by a given angle in its frame hook on the frames it is told to.
class Turner : public sky::Component {
    SKY_TYPE(Turner)
  public:
    // Must be set before the first frame runs, since calling an empty std::function throws. It
    // receives the component's own frame count, which starts at 1.
    std::function<float(int frame)> degreesAt;

  protected:
    void OnFrame() override {
        const float degrees = degreesAt(++_frame);
        // A zero leaves the transform unwritten, so a frame meant to be still really has no write
        // that could disturb a sleeping hook.
        if (degrees == 0.0f) return;
        sky::Transform& t = transform();
        t.SetLocalRotation(sky::Quaternion::Euler(0, 0, t.localEulerAngles().z + degrees));
    }

  private:
    int _frame = 0;
};

SKY_DEFINE_TYPE(Turner) {}

TEST_F(MotionSoundTest, LoopsSleepWhileTheirBodyStandsStillAndWriteWhatTheyWouldHave) {
    sky::Rigidbody2D* body = Body("Rotor");
    // Moved both before and after the sounds' frame hooks, and in frames without a physics step.
    auto* before = body->sceneObject().AddComponent<Turner>();
    // The condition covers the whole "or", so the body turns in frames 1 to 11 and 40 to 43, by 3
    // + f degrees: 4 in frame 1, 43 in frame 40. The changing angle gives a changing speed, and
    // the gap between the two runs gives the hooks time to fall asleep and a reason to wake.
    before->degreesAt = [](int f) { return f < 12 || (f >= 40 && f < 44) ? 3.0f + f : 0.0f; };
    sky::AudioSource* whoosh = test::AddSource(world, "Whoosh", 1.0f, &body->sceneObject());
    whoosh->volume = 0.6f;
    auto* filter = whoosh->sceneObject().AddComponent<sky::AudioLowPassFilter>();
    sky::AudioSource* grind = test::AddSource(world, "Grind", 1.0f, &body->sceneObject());
    grind->volume = 0.8f;
    grind->loop = true;
    body->sceneObject().SetActive(false);
    auto* loop = whoosh->sceneObject().AddComponent<LoopedSoundBasedOnAngularVel>();
    sky::test::Author(*loop)
        .Ref("_rigidbody", body)
        .Ref("_sound", whoosh)
        .Ref("_lowPassFilter", filter)
        .Set("_maxAngularVel", 900.0f);
    auto* touch = grind->sceneObject().AddComponent<CollisionSoundLoopedVolumeBasedOnAngularVel>();
    sky::test::Author(*touch)
        .Ref("speedRigibody", body)
        .Ref("_sound", grind)
        .Set("_maxAngularVel", 900.0f)
        .Set("_pitchMin", 0.7f)
        .Set("_pitchMax", 1.3f);
    body->sceneObject().SetActive(true);
    auto* after = world.Create("After")->AddComponent<Turner>();
    // Sets the body's rotation outright to 25 and then 60 degrees, single jumps in otherwise still
    // stretches. Returning 0 keeps this object itself from turning; it exists only for its place
    // in the hook order.
    after->degreesAt = [body](int f) {
        if (f == 25 || f == 60) body->transform().SetRotation(sky::Quaternion::Euler(0, 0, f));
        return 0.0f;
    };
    sky::Collider2D* block = Toucher("Block");

    // Frames of no step, one, and several.
    constexpr float kDeltas[] = {0.05f, 0.004f, 0.0f, 0.021f, 1.0f / 60.0f, 0.07f, 0.013f};
    int framesAsleep = 0;
    for (int frame = 1; frame <= 80; ++frame) {
        if (frame == 30) sky::HookDispatch::TriggerEnter(*touch, *block);  // played while asleep
        // The loop is off for frames 50 and 51, in which no turn is scheduled, so the values it
        // wrote earlier must still match. Switching it on again must not upset them either.
        if (frame == 50) loop->SetEnabled(false);
        if (frame == 52) loop->SetEnabled(true);
        // Frame is called directly with a chosen length. The seven lengths repeat out of step with
        // the scheduled turns, so turns meet short, empty and long frames.
        world.engine().Frame(kDeltas[frame % std::size(kDeltas)]);
        // Both hooks must be asleep for a frame to count, so one of them staying awake cannot be
        // hidden by the other.
        if (world.engine().FrameHookAsleep(*loop) && world.engine().FrameHookAsleep(*touch))
            ++framesAsleep;
        // Just what a hook that never slept would have written from the body's speed.
        const float r = SpeedRatio::Angular(body, 900.0f);
        // These comparisons are exact, not approximate, so each expression has to keep the same
        // order of float operations as the component. Rearranging the arithmetic on either side
        // can fail the test in the last bit.
        EXPECT_EQ(whoosh->volume, r * 0.6f) << "frame " << frame;
        EXPECT_EQ(filter->cutoffFrequency, LoopedSoundBasedOnAngularVel::CutoffFor(r));
        EXPECT_EQ(grind->volume, r * 0.8f) << "frame " << frame;
        EXPECT_EQ(grind->pitch, 0.7f + r * (1.3f - 0.7f));
    }
    EXPECT_TRUE(grind->isPlaying());
    // The value checks alone would also pass for hooks that never sleep. This one requires more
    // than 30 of the 80 frames to be spent asleep.
    EXPECT_GT(framesAsleep, 30);

    // A body that is not kinematic keeps them awake, even at rest.
    body->SetBodyType(sky::Rigidbody2D::BodyType::Dynamic);
    // With gravity off the dynamic body stays at rest, so movement cannot be the reason the hook
    // remains awake.
    body->SetGravityScale(0.0f);
    loop->SetEnabled(false);
    loop->SetEnabled(true);
    world.Step(3);
    EXPECT_FALSE(world.engine().FrameHookAsleep(*loop));
}

TEST_F(MotionSoundTest, CooldownLetsOnlyContactsFarEnoughApartPlay) {
    sky::AudioSource* knock = test::AddSource(world, "Knock", 0.05f);
    auto* sound = world.Create("Block")->AddComponent<CollisionSoundWithCooldown>();
    sky::test::Author(*sound).Refs("_sounds", {knock}).Set("_cooldownTime", 0.25f);
    sky::Collider2D* other = Toucher("Other");
    int plays = 0;
    const auto contact = [&] {
        // Stopping first means that a source found playing afterwards was started by this very
        // contact and not by an earlier one.
        knock->Stop();
        sky::HookDispatch::TriggerEnter(*sound, *other);
        if (knock->isPlaying()) ++plays;
        return knock->isPlaying();
    };
    // The last play counts from the scene's load: the first quarter second is quiet.
    EXPECT_FALSE(contact());
    world.StepSeconds(1.0f);
    EXPECT_TRUE(contact());
    world.StepSeconds(0.1f);
    EXPECT_FALSE(contact());
    world.StepSeconds(0.2f);  // 0.3 s after the first
    // The refused contact came only 0.2 s earlier, less than the 0.25 s cooldown. Playing now
    // shows that the wait runs from the last sound played and that a refused contact does not
    // restart it.
    EXPECT_TRUE(contact());
    EXPECT_EQ(plays, 2);
    // Without a body the variant keeps its own volume.
    EXPECT_FLOAT_EQ(knock->volume, 1.0f);
}

TEST_F(MotionSoundTest, CooldownHitIsAsLoudAsTheBodyIsFastAndPitchedInRange) {
    sky::Rigidbody2D* body = Body("Block");
    body->SetVelocity({0.0f, -6.0f});
    sky::AudioSource* a = test::AddSource(world, "KnockA", 0.05f);
    sky::AudioSource* b = test::AddSource(world, "KnockB", 0.05f);
    auto* sound = body->sceneObject().AddComponent<CollisionSoundWithCooldown>();
    sky::test::Author(*sound)
        .Refs("_sounds", {a, b})
        .Ref("speedRigidbody", body)
        .Set("_maxVelocity", 12.0f)
        .Set("_pitchMin", 0.9f)
        .Set("_pitchMax", 1.1f);
    // Twenty draws from two variants must repeat one of them. A volume that stays at 6 / 12 = 0.5
    // therefore shows that each draw scales the original volume; scaling the current one would
    // give 0.25 the second time.
    for (int i = 0; i < 20; ++i) {
        sky::AudioSource* variant = sound->GetRandomSound();
        ASSERT_TRUE(variant == a || variant == b);
        EXPECT_FLOAT_EQ(variant->volume, 0.5f);
        EXPECT_GE(variant->pitch, 0.9f);
        EXPECT_LE(variant->pitch, 1.1f);
    }
}

TEST_F(MotionSoundTest, RandomSpinShotIsAtMostOneTenthLoud) {
    sky::Rigidbody2D* body = Body("Wheel");
    sky::AudioSource* clack = test::AddSource(world, "Clack", 0.05f);
    auto* sound = body->sceneObject().AddComponent<RandomSoundWithVolumeBasedOnAngularVel>();
    sky::test::Author(*sound).Ref("_rigidbody", body).Refs("_sounds", {clack});
    // At rest the shot still plays, only at volume 0. At 3000 the ratio is capped at 1 and the
    // volume ends at 0.1, the loudest this component gets.
    for (const auto& [angular, volume] : {std::pair{0.0f, 0.0f}, std::pair{3000.0f, 0.1f}}) {
        body->SetAngularVelocity(angular);
        sound->Play();
        EXPECT_TRUE(clack->isPlaying());
        EXPECT_FLOAT_EQ(clack->volume, volume);
    }
}

TEST_F(MotionSoundTest, AFrozenBlocksKnockWakesOnlyOnceTheBlockFalls) {
    sky::Rigidbody2D* block = Body("Block");
    block->SetBodyType(sky::Rigidbody2D::BodyType::Static);
    sky::SceneObject* knock = world.Create("Knock", &block->sceneObject());
    // The knock starts switched off, so its becoming active can only be the work of the arming
    // component.
    knock->SetActive(false);
    auto* arm = block->sceneObject().AddComponent<ArmWhenFalling>();
    sky::test::Author(*arm).Ref("target", knock);
    // Several frames pass with a static body, to show that time alone does not arm the knock.
    world.Step(3);
    EXPECT_FALSE(knock->activeSelf());
    block->SetBodyType(sky::Rigidbody2D::BodyType::Dynamic);
    world.Step();
    EXPECT_TRUE(knock->activeSelf());
    // The component switches itself off after waking its target, so the arming happens once.
    EXPECT_FALSE(arm->enabled());
}

}  // namespace
}  // namespace skystack
