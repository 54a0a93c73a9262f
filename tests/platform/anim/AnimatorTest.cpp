/*
 * Checks keyframe sampling, the Animator with its states and triggers, and SimpleAnimation, which
 * plays a single clip. Clips are mostly built in code with straight ramps, so an expected value is
 * the start plus the elapsed share of the ramp. Starting a clip writes its first frame at once;
 * later values come with the world's frames. The last part covers sleeping, where an animation
 * stops writing to its object but must still report the time and the playing state of one that
 * stayed awake, bit for bit, and catch up when it wakes.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "platform/anim/Animator.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/content/ResourceLoader.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"
#include "support/TestContent.h"

namespace sky {
namespace {

// Keeps the keys in the order given; sorting is left to SortKeys. The value type is named by the
// caller, as in Keys<Vector3>, since nested braces give the compiler nothing to deduce it from.
template <class V>
std::vector<Keyframe<V>> Keys(std::initializer_list<std::pair<float, V>> keys) {
    std::vector<Keyframe<V>> out;
    for (const auto& [time, value] : keys) out.push_back({time, value});
    return out;
}

/// A clip that moves the x scale of the object at `path` from `from` to `to` over `length`.
AnimationClip ScaleClip(float from, float to, float length, bool loop, std::string path = "") {
    // Only x changes, while y and z are held at 1. With from 2, to 3 and length 1, x is 2.1 after
    // 0.1 s. An empty path means the animated object itself.
    AnimationClip clip;
    clip.loop = loop;
    AnimationTrack track;
    track.path = std::move(path);
    track.scale = Keys<Vector3>({{0.0f, {from, 1, 1}}, {length, {to, 1, 1}}});
    clip.tracks.push_back(track);
    return clip;
}

class AnimatorTest : public ::testing::Test {
  protected:
    // Every world step is 0.1 s long, so ten steps play a clip of one second.
    AnimatorTest() : world(0.1f) {}

    /// An inactive object with an animator of states Idle (looping) and Jump (once).
    Animator* MakeAnimator() {
        // Also sets the fixture's object, which ScaleX reads. The object stays inactive so that a
        // test can still change states or the default before the animator starts; the test
        // activates it.
        object = world.Create("Figure");
        object->SetActive(false);
        auto* animator = object->AddComponent<Animator>();
        animator->states = {{"Idle", ScaleClip(1, 1, 1, true), 1.0f, ""},
                            {"Jump", ScaleClip(2, 3, 1, false), 1.0f, ""}};
        // Each entry is the trigger, the state it leaves and the state it enters. The empty name
        // in the second lets Land fire from any state.
        animator->transitions = {{"Jump", "Idle", "Jump"}, {"Land", "", "Idle"}};
        return animator;
    }
    float ScaleX() const { return object->transform().localScale().x; }

    test::TestWorld world;
    SceneObject* object = nullptr;
};

TEST(AnimationClipTest, SamplesInterpolateAndHoldAtTheEnds) {
    const auto floats = Keys<float>({{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, 30.0f}});
    // Before the first key the first value holds and after the last key the last one. In between
    // it is linear: time 2 is halfway from 1 to 3, which gives 20.
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0},  {0.5f, 5}, {1, 10},
                                             {2, 20}, {3, 30}, {9, 30}};
    for (const auto& [time, expected] : cases)
        EXPECT_FLOAT_EQ(SampleKeys(floats, time), expected) << time;
    // Bools are not blended. The value of the last key reached holds, so it turns true exactly at
    // 0.5 and not before.
    const auto flags = Keys<bool>({{0.0f, false}, {0.5f, true}, {1.0f, false}});
    EXPECT_FALSE(SampleKeys(flags, 0.49f));
    EXPECT_TRUE(SampleKeys(flags, 0.5f));
    EXPECT_FALSE(SampleKeys(flags, 2.0f));

    AnimationTrack track;
    // The keys are given in the wrong order on purpose. Once sorted, time 1 lies halfway between 0
    // and 20, which gives 10.
    track.rotation = Keys<float>({{2.0f, 20.0f}, {0.0f, 0.0f}});
    track.SortKeys();
    EXPECT_FLOAT_EQ(SampleKeys(track.rotation, 1.0f), 10.0f);
    AnimationClip clip;
    clip.tracks = {track};
    // With no length set, the clip lasts until its last key at 2; a set length of 5 then takes
    // precedence.
    EXPECT_FLOAT_EQ(clip.Duration(), 2.0f);
    clip.length = 5.0f;
    EXPECT_FLOAT_EQ(clip.Duration(), 5.0f);
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndMovesOnTriggers) {
    Animator* animator = MakeAnimator();
    animator->defaultState = "Idle";
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetTrigger("Land");  // any state to Idle: fires, and restarts Idle
    animator->SetTrigger("Jump");  // waits: one transition per advance
    world.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    // A trigger is used up when its transition fires, while one that has not fired yet stays set
    // for a later advance.
    EXPECT_FALSE(animator->IsTriggerSet("Land"));
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    world.Step();
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_NEAR(ScaleX(), 2.1f, 1e-4f);  // entered, then advanced 0.1 s

    animator->SetTrigger("Jump");  // no transition from Jump takes it: it stays set
    world.Step(3);
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, PlayByNameAndSpeed) {
    Animator* animator = MakeAnimator();
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));  // the first state without a default
    EXPECT_TRUE(animator->Play("Jump"));
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);  // the first frame is written at once
    animator->speed = 2.0f;
    world.Step();
    // One step of 0.1 s at speed 2 moves the clip by 0.2 s, from 2.0 to 2.2.
    EXPECT_NEAR(ScaleX(), 2.2f, 1e-4f);
    animator->speed = 0.0f;
    world.Step(5);
    EXPECT_NEAR(ScaleX(), 2.2f, 1e-4f);
    animator->speed = 1.0f;
    // Two more seconds run past the end of the one-second clip, which does not loop.
    world.Step(20);
    EXPECT_FLOAT_EQ(ScaleX(), 3.0f);  // holds the last frame
    EXPECT_TRUE(animator->stateFinished());

    // An unknown name returns false and logs a warning, and the current state goes on.
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "has no state \"Fly\""), 1);
}

TEST_F(AnimatorTest, FinishedStateMovesToItsNextWithTheTimeLeftOver) {
    Animator* animator = MakeAnimator();
    animator->states[1].next = "Idle";
    // Idle gets a range of its own, 5 to 6, so its values can't be mistaken for those of Jump,
    // which run from 2 to 3.
    animator->states[0].clip = ScaleClip(5, 6, 1, true);
    object->SetActive(true);
    animator->Play("Jump");
    world.Step(10);  // 1.0 s: Jump ends exactly
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(animator->stateTime(), 0.0f, 1e-4f);
    world.Step(15);  // Idle loops
    // Fifteen steps are 1.5 s; the one-second loop wraps once and leaves 0.5 s, where x is 5.5.
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(ScaleX(), 5.5f, 1e-4f);
}

TEST_F(AnimatorTest, ReactivatingStartsOverInTheDefaultState) {
    Animator* animator = MakeAnimator();
    object->SetActive(true);
    animator->Play("Jump");
    // Set but not yet taken by an advance, so it is still pending when the object goes inactive.
    animator->SetTrigger("Land");
    object->SetActive(false);
    object->SetActive(true);
    // No default state is named, so the first state in the list is the one it starts over in.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("Land"));
}

TEST_F(AnimatorTest, PositionOffsetFollowsCodeThatMovesTheObject) {
    object = world.Create("Effect");
    auto* animation = object->AddComponent<SimpleAnimation>();
    animation->playAutomatically = false;
    AnimationTrack track;
    track.position = Keys<Vector3>({{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}});
    animation->clip.tracks = {track};

    object->transform().SetLocalPosition({5, 0, 0});
    animation->Play();
    world.Step(5);
    // Half of the one-second clip has played, so the offset is half of 2, added to the resting
    // height of 0.
    EXPECT_NEAR(object->transform().localPosition().y, 1.0f, 1e-4f);
    object->transform().SetLocalPosition({-3, 10, 0});  // code moves it mid-animation
    world.Step();
    EXPECT_NEAR(object->transform().localPosition().x, -3.0f, 1e-4f);
    // The position set by code becomes the new resting place, and the whole offset is added to it:
    // 0.6 s gives 1.2, and 10 + 1.2 is 11.2. Adding just this frame's share would give 10.2.
    EXPECT_NEAR(object->transform().localPosition().y, 11.2f, 1e-4f);
    animation->Play();  // from the start, at where the code put it
    EXPECT_NEAR(object->transform().localPosition().y, 10.0f, 1e-4f);

    world.Step(3);
    // Three steps give 0.3 of the 2 units, so 0.6 above the resting height of 10.
    EXPECT_NEAR(object->transform().localPosition().y, 10.6f, 1e-4f);
    animation->clip.tracks[0].position.clear();  // a clip without offset gives the rest back
    animation->Play();
    EXPECT_NEAR(object->transform().localPosition().y, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, ColourAndActiveTracksReachTheTargetsBelow) {
    object = world.Create("Menu");
    SceneObject* panel = world.Create("Panel", object);
    SceneObject* badge = world.Create("Badge", panel);
    auto* image = panel->AddComponent<UIImage>();
    auto* sprite = panel->AddComponent<SpriteRenderer>();
    auto* animation = object->AddComponent<SimpleAnimation>();
    animation->playAutomatically = false;
    AnimationTrack colour;
    // Paths start below the object that has the animation, so the badge is reached as
    // "Panel/Badge".
    colour.path = "Panel";
    colour.color = Keys<Color>({{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 0}}});
    AnimationTrack blink;
    blink.path = "Panel/Badge";
    blink.active = Keys<bool>({{0.0f, false}, {0.5f, true}});
    AnimationTrack missing;
    missing.path = "Nowhere";
    missing.scale = Keys<Vector3>({{0.0f, {2, 2, 2}}});
    animation->clip.tracks = {colour, blink, missing};

    animation->Play();
    // No step has run yet; Play itself wrote the first frame, for the active track as well as for
    // the colour.
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    world.Step(5);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
    // The panel has both an image and a sprite, and the one colour track writes to both.
    EXPECT_NEAR(sprite->color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    world.Step(10);
    EXPECT_FALSE(animation->isPlaying());
    animation->Play();
    // The clip was started twice and ran for 15 steps, but the missing target is reported once.
    // The other tracks play regardless.
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "no object \"Nowhere\""), 1);
}

TEST_F(AnimatorTest, SimpleAnimationPlaysOnActivationAndStops) {
    object = world.Create("Intro");
    // Kept inactive until the clip is set, because activation starts the playing.
    object->SetActive(false);
    auto* animation = object->AddComponent<SimpleAnimation>();
    animation->clip = ScaleClip(0, 1, 1, false);
    object->SetActive(true);
    EXPECT_TRUE(animation->isPlaying());
    world.Step(4);
    EXPECT_NEAR(ScaleX(), 0.4f, 1e-4f);
    animation->Stop();
    world.Step(2);
    // Stop freezes the animation where it is. It neither goes back to the start nor jumps to the
    // end.
    EXPECT_NEAR(ScaleX(), 0.4f, 1e-4f);
    animation->Play();
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    // 1.2 s is longer than the clip, so it ends and the last value stays written.
    world.Step(12);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(AnimatorTest, AnimatorLoadsFromContentAndRunsItsTrigger) {
    test::AddTestContent(world);
    SceneObject* tmpl = ResourceLoader::Load("Anim/Figure");
    ASSERT_NE(tmpl, nullptr);
    // A state, clip or target in the content that could not be read would be expected to leave a
    // warning, so none at all are allowed.
    EXPECT_EQ(world.log().Count(Log::Level::Warning), 0);
    object = world.engine().Instantiate(*tmpl);
    auto* animator = object->GetComponent<Animator>();
    ASSERT_EQ(animator->states.size(), 2u);
    EXPECT_TRUE(animator->IsInState("Idle"));
    SceneObject* body = object->FindChild("Body");
    animator->SetTrigger("Build");
    world.Step();  // entered Build, 0.1 s in
    EXPECT_TRUE(animator->IsInState("Build"));
    EXPECT_NEAR(body->transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(body->GetComponent<SpriteRenderer>()->color.g, 0.5f, 1e-4f);
    world.Step(2);
    // No trigger was set for the way back; Build leaves for Idle by itself within these 0.2 s.
    EXPECT_TRUE(animator->IsInState("Idle"));
}

/// An animated object with a sprite, so the clip writes scale, rotation and colour.
struct Animated {
    SimpleAnimation* animation = nullptr;
    SpriteRenderer* sprite = nullptr;

    Animated(test::TestWorld& world, const char* name, bool loop) {
        SceneObject* object = world.Create(name);
        sprite = object->AddComponent<SpriteRenderer>();
        animation = object->AddComponent<SimpleAnimation>();
        // Speed 1.3 and length 0.7 do not fit evenly into the frame times, so rounding differs as
        // soon as the time is summed in another way.
        animation->speed = 1.3f;
        animation->clip = ScaleClip(1, 3, 0.7f, loop);
        animation->clip.tracks[0].rotation = Keys<float>({{0.0f, 0.0f}, {0.7f, 250.0f}});
        animation->clip.tracks[0].color = Keys<Color>({{0.0f, {1, 0, 0, 1}}, {0.7f, {0, 1, 1, 0}}});
        animation->Play();
    }
    /// What the clip wrote, bit for bit.
    std::tuple<Vector3, Quaternion, Color> Written() const {
        // The tuple compares with ==, without a tolerance, so even a difference in the last bit
        // fails.
        const Transform& t = animation->transform();
        return {t.localScale(), t.localRotation(), sprite->color};
    }
};

TEST_F(AnimatorTest, ASleepingAnimationWritesNothingAndWakesExactlyWhereAnAwakeOneIs) {
    // Uneven frames and paused ones, so that a time summed otherwise would differ.
    constexpr float kDeltas[] = {1.0f / 60.0f, 0.0f, 0.0371f, 1.0f / 144.0f, 0.0f, 0.09f};
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        Animated awake(world, "Awake", loop);
        Animated sleeper(world, "Sleeper", loop);
        // Applies the same change to both animations between the same two frames, so that sleep
        // remains the only difference between them.
        auto both = [&](auto&& act) {
            act(*awake.animation);
            act(*sleeper.animation);
        };
        std::tuple<Vector3, Quaternion, Color> whenItFellAsleep;
        for (int frame = 1; frame <= 60; ++frame) {
            // These actions come before the frame they are numbered for. The clip that plays once
            // is still running when it falls asleep at 22, with about 0.645 s of 0.7 played, and
            // reaches its end in frame 23 while asleep.
            switch (frame) {
                case 3:
                case 22:
                case 36:
                case 50:
                    ASSERT_TRUE(sleeper.animation->Sleep());
                    whenItFellAsleep = sleeper.Written();
                    break;
                case 15:
                    sleeper.animation->Wake();
                    break;
                case 28:
                    both([](SimpleAnimation& a) { a.Stop(); });
                    break;
                case 30:
                    both([](SimpleAnimation& a) { a.Play(); });
                    break;
                case 44:
                    both([](SimpleAnimation& a) { a.SetEnabled(false); });
                    break;
                case 46:
                    both([](SimpleAnimation& a) { a.SetEnabled(true); });
                    break;
                default:
                    break;
            }
            world.engine().Frame(kDeltas[frame % std::size(kDeltas)]);
            // Reading the time of a sleeper must count the frames it slept through, and the sum
            // has to match exactly.
            EXPECT_EQ(sleeper.animation->time(), awake.animation->time()) << "frame " << frame;
            EXPECT_EQ(sleeper.animation->isPlaying(), awake.animation->isPlaying());
            if (sleeper.animation->asleep()) {
                // An animation that sleeps must leave its object as it was, even though its clock
                // runs on.
                EXPECT_EQ(sleeper.Written(), whenItFellAsleep) << "frame " << frame;
            } else {
                EXPECT_EQ(sleeper.Written(), awake.Written()) << "frame " << frame;
            }
        }
        // Waking writes the current values at once, so they are compared without another frame.
        sleeper.animation->Wake();
        EXPECT_EQ(sleeper.Written(), awake.Written());
    }
}

/// Reads two animations' times in its late-frame hook, now and then.
class TimeReader : public Component {
    SKY_TYPE(TimeReader)
  public:
    SimpleAnimation* sleeper = nullptr;
    SimpleAnimation* awake = nullptr;
    std::vector<std::pair<float, float>> reads;

  protected:
    void OnLateFrame() override {
        // Reading now and then leaves long stretches of unread frames. Since 101 is not a multiple
        // of the six frame times, the reads also fall on different ones.
        if (Time::frameCount() % 101 == 0) reads.emplace_back(sleeper->time(), awake->time());
    }
};
// No fields are listed, as the test sets the pointers in code.
SKY_DEFINE_TYPE(TimeReader) {}

TEST_F(AnimatorTest, AnAnimationAsleepForLongTakesInEveryFrameItSleptThrough) {
    // Hundreds of wraps of uneven and paused frames, read now and then from late-frame hooks
    // before and after the sleeper's own place.
    constexpr float kDeltas[] = {1.0f / 60.0f, 0.0f, 0.0371f, 1.0f / 144.0f, 0.0f, 0.09f};
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        // The order of creation matters here. This reader runs before the animations have advanced
        // in a frame, the other after them, so the sleeper's time must exclude the current frame
        // for one and include it for the other.
        auto* before = world.Create("Before")->AddComponent<TimeReader>();
        Animated sleeper(world, "Sleeper", loop);
        Animated awake(world, "Awake", loop);
        auto* after = world.Create("After")->AddComponent<TimeReader>();
        for (TimeReader* reader : {before, after}) {
            reader->sleeper = sleeper.animation;
            reader->awake = awake.animation;
        }
        // One frame first, so that the animation is among the late-frame hooks when it is put to
        // sleep.
        world.engine().Frame(kDeltas[0]);
        ASSERT_TRUE(sleeper.animation->Sleep());
        // Sleeping also takes the hook out of the frame's work, which Wake undoes below.
        EXPECT_TRUE(world.engine().LateFrameHookAsleep(*sleeper.animation));
        for (int frame = 1; frame <= 900; ++frame) {
            if (frame == 400) {
                // Started again while asleep: the frames before do not count.
                sleeper.animation->Play();
                awake.animation->Play();
            }
            world.engine().Frame(kDeltas[frame % std::size(kDeltas)]);
        }
        for (TimeReader* reader : {before, after}) {
            // Guards the loop below, which would pass without comparing anything if no read had
            // happened.
            ASSERT_FALSE(reader->reads.empty());
            for (const auto& [slept, kept] : reader->reads) ASSERT_EQ(slept, kept);
        }
        // Neither the reads, nor the restart at frame 400, nor the end of the clip that plays once
        // wakes it.
        EXPECT_TRUE(sleeper.animation->asleep());
        EXPECT_EQ(sleeper.animation->time(), awake.animation->time());
        EXPECT_EQ(sleeper.animation->isPlaying(), awake.animation->isPlaying());
        sleeper.animation->Wake();
        EXPECT_FALSE(world.engine().LateFrameHookAsleep(*sleeper.animation));
        EXPECT_EQ(sleeper.Written(), awake.Written());
        // One more frame shows that it goes on writing in step with the other after waking.
        world.engine().Frame(kDeltas[2]);
        EXPECT_EQ(sleeper.Written(), awake.Written());
    }
}

TEST_F(AnimatorTest, OnlyClipsWhoseValuesFollowFromTheTimeSleep) {
    object = world.Create("Effect");
    auto* animation = object->AddComponent<SimpleAnimation>();
    AnimationTrack track;
    track.position = Keys<Vector3>({{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}});
    animation->clip.tracks = {track};
    animation->Play();
    world.Step();                      // in the late-frame hooks
    EXPECT_FALSE(animation->Sleep());  // the offset follows where code puts the object
    animation->clip.tracks[0].position.clear();
    animation->clip.tracks[0].active = Keys<bool>({{0.0f, true}});
    EXPECT_FALSE(animation->Sleep());  // turning objects on and off runs hooks

    animation->clip = ScaleClip(1, 2, 1, true);
    animation->Play();
    ASSERT_TRUE(animation->Sleep());
    // The clip changes under a sleeping animation; whether it may go on sleeping is decided again
    // at Play.
    animation->clip.tracks[0].active = Keys<bool>({{0.0f, true}});
    animation->Play();  // a clip that must write wakes it
    EXPECT_FALSE(animation->asleep());
    animation->SetEnabled(false);
    // A disabled animation can't be put to sleep either.
    EXPECT_FALSE(animation->Sleep());
}

}  // namespace
}  // namespace sky
