/*
 * Checks which trigger hooks colliders raise, how often and in what order. A probe component on an
 * object counts and logs the hooks it receives; the tests place overlapping boxes, step the world
 * and compare the counts or the log. A new overlap gives an enter in its first step, a stay in
 * each later step and one exit at its end. Moves take effect at the next step, while disabling,
 * destroying at once or switching off simulation raises the exit inside the call itself. Further
 * tests change the world from within a hook, or compare touching with plain box arithmetic over
 * many steps.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace sky::test {
namespace {

/// Counts the trigger hooks its object receives, and what they named.
class TriggerProbe : public Component {
    SKY_TYPE(TriggerProbe)
  public:
    int enters = 0;
    int stays = 0;
    int exits = 0;
    std::vector<std::string> log;  // "Enter:Other", in arrival order
    /// Destroys the other object at once when it enters.
    bool destroyOtherOnEnter = false;
    /// Called after an enter is noted.
    std::function<void(Collider2D& other)> afterEnter;

  protected:
    void OnTriggerEnter(Collider2D& other) override {
        // Counting and logging come before the reactions, because those can raise an exit on this
        // same probe while the enter is still running. The log then reads Enter before Exit.
        ++enters;
        Note("Enter", other);
        if (destroyOtherOnEnter) Engine::Current().DestroyImmediate(&other.sceneObject());
        if (afterEnter) afterEnter(other);
    }
    void OnTriggerStay(Collider2D& other) override {
        ++stays;
        Note("Stay", other);
    }
    void OnTriggerExit(Collider2D& other) override {
        ++exits;
        Note("Exit", other);
    }

  private:
    void Note(const char* what, Collider2D& other) {
        // The name is copied into the string, so an entry stays readable after the object it names
        // is destroyed.
        log.push_back(std::string(what) + ":" + other.sceneObject().name());
    }
};

SKY_DEFINE_TYPE(TriggerProbe) {}

class TriggerTest : public PhysicsTest {
  protected:
    // Each call adds a separate probe, so one object can carry several; the test on exits raised
    // by a hook relies on that.
    TriggerProbe* Probe(SceneObject* object) { return object->AddComponent<TriggerProbe>(); }
};

struct PairCase {
    const char* name;
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
    std::optional<Rigidbody2D::BodyType> hazardBody;
    std::optional<Rigidbody2D::BodyType> moverBody;
    bool moverIsTrigger;
};

class TriggerPairTest : public TriggerTest, public ::testing::WithParamInterface<PairCase> {};

// The three parts are apart, overlapping and apart again. Of the 4 overlapping steps the first
// gives the enter and the other 3 the stays, and the first step after leaving gives the exit. Both
// objects must see the same counts, whichever of them holds the trigger.
TEST_P(TriggerPairTest, EnterOnceStayEachStepExitOnce) {
    const PairCase& c = GetParam();
    SceneObject* hazard = Box("Hazard", {0.0f, 0.0f}, {1.0f, 1.0f}, c.hazardBody);
    ColliderOf(hazard)->SetIsTrigger(true);
    SceneObject* mover = Box("Mover", {5.0f, 0.0f}, {1.0f, 1.0f}, c.moverBody);
    ColliderOf(mover)->SetIsTrigger(c.moverIsTrigger);
    // Gravity would pull a dynamic body down during the steps and could end the overlap early,
    // which would spoil the counts.
    if (c.moverBody) BodyOf(mover)->SetGravityScale(0.0f);
    if (c.hazardBody) BodyOf(hazard)->SetGravityScale(0.0f);
    TriggerProbe* hazardProbe = Probe(hazard);
    TriggerProbe* moverProbe = Probe(mover);

    world.Step(3);
    EXPECT_EQ(hazardProbe->enters, 0);
    mover->transform().SetPosition({0.5f, 0.0f});
    world.Step(4);
    mover->transform().SetPosition({5.0f, 0.0f});
    world.Step(2);
    for (TriggerProbe* probe : {hazardProbe, moverProbe}) {
        EXPECT_EQ(probe->enters, 1);
        EXPECT_EQ(probe->stays, 3);
        EXPECT_EQ(probe->exits, 1);
    }
    EXPECT_EQ(hazardProbe->log.front(), "Enter:Mover");
    EXPECT_EQ(moverProbe->log.back(), "Exit:Hazard");
}

// An empty body type means a collider without a body, which counts as static. Every pair here has
// a trigger and at least one body that is not static, and both are needed for a touch.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerPairTest,
    ::testing::Values(PairCase{"StaticTriggerAndKinematic", std::nullopt, kKinematic, false},
                      PairCase{"StaticTriggerAndDynamic", std::nullopt, kDynamic, false},
                      PairCase{"KinematicTriggerAndKinematic", kKinematic, kKinematic, false},
                      PairCase{"KinematicTriggerAndStatic", kKinematic, std::nullopt, false},
                      PairCase{"TwoKinematicTriggers", kKinematic, kKinematic, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, StayArrivesOncePerStepWhateverTheFrameRate) {
    SceneObject* hazard = Box("Hazard", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    ColliderOf(hazard)->SetIsTrigger(true);
    TriggerProbe* probe = Probe(hazard);
    Box("Mover", {0.2f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    // With a step of 0.02, a frame of 0.06 holds three steps. The two frames of 0.01 below show
    // that leftover time carries over: the first is too short for a step, and together they make
    // one.
    world.engine().Frame(0.06f);  // three steps: an enter, then two stays
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->stays, 2);
    world.engine().Frame(0.01f);  // no step
    world.engine().Frame(0.01f);  // one step
    EXPECT_EQ(probe->stays, 3);
}

// One collider has no body and the other a static one, and both count as static. Their overlap
// therefore raises nothing, even though one is a trigger.
TEST_F(TriggerTest, TwoStaticCollidersNeverTouch) {
    SceneObject* a = Box("A", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    ColliderOf(a)->SetIsTrigger(true);
    Box("B", {0.2f, 0.0f}, {1.0f, 1.0f}, kStatic);
    TriggerProbe* probe = Probe(a);
    world.Step(3);
    EXPECT_EQ(probe->enters, 0);
}

TEST_F(TriggerTest, TriggersDoNotPushBodies) {
    SceneObject* zone = Box("Zone", {0.0f, 0.0f}, {4.0f, 1.0f}, std::nullopt);
    ColliderOf(zone)->SetIsTrigger(true);
    SceneObject* box = Box("Box", {0.0f, 2.0f}, {1.0f, 1.0f}, kDynamic);
    TriggerProbe* probe = Probe(box);
    world.StepSeconds(2.0f);
    // A box held up by the zone would rest at y = 1. Ending below -3 means it fell straight
    // through, with one enter on the way in and one exit on the way out.
    EXPECT_LT(box->transform().position().y, -3.0f);
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->exits, 1);
}

TEST_F(TriggerTest, DestroyedOrDisabledSideEndsWithAnExit) {
    SceneObject* hazard = Box("Hazard", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    ColliderOf(hazard)->SetIsTrigger(true);
    TriggerProbe* probe = Probe(hazard);
    SceneObject* doomed = Box("Doomed", {0.2f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    SceneObject* switched = Box("Switched", {-0.2f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    world.Step(2);
    ASSERT_EQ(probe->enters, 2);

    world.engine().Destroy(doomed);  // at the end of the frame
    world.Step();
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->log.back(), "Exit:Doomed");
    ColliderOf(switched)->SetEnabled(false);
    // No step has run since the collider was disabled, so the exit must have been raised inside
    // SetEnabled. The two steps that follow must neither repeat it nor enter again.
    EXPECT_EQ(probe->exits, 2);
    EXPECT_EQ(probe->log.back(), "Exit:Switched");
    world.Step(2);
    EXPECT_EQ(probe->exits, 2);
    EXPECT_EQ(probe->enters, 2);
    ColliderOf(switched)->SetEnabled(true);
    // Enabling is not symmetrical with disabling: the enter is expected only after the next step
    // has found the overlap again.
    world.Step();
    EXPECT_EQ(probe->enters, 3);
}

TEST_F(TriggerTest, NotSimulatedBodyEndsItsContacts) {
    SceneObject* hazard = Box("Hazard", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    ColliderOf(hazard)->SetIsTrigger(true);
    TriggerProbe* probe = Probe(hazard);
    SceneObject* mover = Box("Mover", {0.2f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    world.Step();
    BodyOf(mover)->SetSimulated(false);
    // Like disabling, this ends the contact during the call. The single step before it gave the
    // enter, so no stay is ever counted, not even while the body is switched off.
    EXPECT_EQ(probe->exits, 1);
    world.Step(2);
    EXPECT_EQ(probe->stays, 0);
    BodyOf(mover)->SetSimulated(true);
    world.Step();
    EXPECT_EQ(probe->enters, 2);
}

// The collider sits on the child and the body on its parent, and both objects receive the hook.
// The other side is told about the collider's object, so the hazard logs "Hit" and not
// "Character".
TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    SceneObject* character = world.Create("Character");
    character->AddComponent<Rigidbody2D>()->SetBodyType(kKinematic);
    SceneObject* hit = Box("Hit", {0.0f, 0.0f}, {0.5f, 0.5f}, std::nullopt, character);
    ColliderOf(hit)->SetIsTrigger(true);
    TriggerProbe* rootProbe = Probe(character);
    TriggerProbe* childProbe = Probe(hit);
    SceneObject* hazard = Box("Hazard", {3.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    TriggerProbe* hazardProbe = Probe(hazard);
    world.Step();
    EXPECT_EQ(ColliderOf(hit)->attachedRigidbody(), BodyOf(character));

    character->transform().SetPosition({3.0f, 0.0f});  // the child moves with it
    world.Step();
    EXPECT_EQ(rootProbe->log, (std::vector<std::string>{"Enter:Hazard"}));
    EXPECT_EQ(childProbe->log, (std::vector<std::string>{"Enter:Hazard"}));
    EXPECT_EQ(hazardProbe->log, (std::vector<std::string>{"Enter:Hit"}));

    // The child's probe goes away with its object, so only the other two are read below. The
    // hazard's entry shows that the name can still be read while the collider is being destroyed.
    world.engine().DestroyImmediate(hit);
    EXPECT_EQ(rootProbe->log.back(), "Exit:Hazard");
    EXPECT_EQ(hazardProbe->log.back(), "Exit:Hit");
}

TEST_F(TriggerTest, TwoHazardsTouchedInOneStepRaiseTwoEnters) {
    SceneObject* character = Box("Character", {0.0f, 5.0f}, {0.5f, 0.5f}, kKinematic);
    ColliderOf(character)->SetIsTrigger(true);
    TriggerProbe* probe = Probe(character);
    Box("SawA", {-0.3f, 0.0f}, {0.5f, 0.5f}, kKinematic);
    Box("SawB", {0.3f, 0.0f}, {0.5f, 0.5f}, kKinematic);
    world.Step();
    character->transform().SetPosition({0.0f, 0.0f});
    // The character spans x from -0.25 to 0.25 and overlaps each saw by 0.2, so both contacts
    // begin in the same step. Their enters arrive in the order the saws were created.
    world.Step();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Enter:SawA", "Enter:SawB"}));
}

TEST_F(TriggerTest, HookDestroyingTheOtherSideAtOnceIsSafe) {
    SceneObject* destroyer = Box("Destroyer", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt);
    ColliderOf(destroyer)->SetIsTrigger(true);
    TriggerProbe* probe = Probe(destroyer);
    probe->destroyOtherOnEnter = true;
    // The references turn false once their objects are destroyed, which lets the test ask about
    // them afterwards without touching a dead pointer.
    Ref<SceneObject> a = Box("A", {0.0f, 0.2f}, {0.5f, 0.5f}, kKinematic);
    Ref<SceneObject> b = Box("B", {0.0f, -0.2f}, {0.5f, 0.5f}, kKinematic);
    world.Step(2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // A's exit comes between the two enters because destroying A raises it at once, inside the
    // hook for A's enter. B's enter was already due and must still be delivered.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Enter:A", "Exit:A", "Enter:B", "Exit:B"}));
}

TEST_F(TriggerTest, ExitsRaisedByAHookReachEveryComponentAndTheRestOfTheDeliveryGoesOn) {
    SceneObject* hazard = Box("Hazard", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    ColliderOf(hazard)->SetIsTrigger(true);
    TriggerProbe* first = Probe(hazard);
    TriggerProbe* second = Probe(hazard);
    SceneObject* resting = Box("Resting", {0.2f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    SceneObject* mover = Box("Mover", {5.0f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    world.Step();
    // The first probe switches off the other overlapping box from inside its own enter hook, while
    // the second probe has yet to hear of that enter.
    first->afterEnter = [resting](Collider2D& other) {
        if (other.sceneObject().name() == "Mover") ColliderOf(resting)->SetEnabled(false);
    };
    mover->transform().SetPosition({-0.2f, 0.0f});
    world.Step();
    const std::vector<std::string> expected{"Enter:Resting", "Stay:Resting", "Enter:Mover",
                                            "Exit:Resting"};
    // The nested exit goes to both probes before the interrupted delivery resumes. The first
    // therefore logs Enter:Mover and then the exit, while the second gets the exit first and
    // Enter:Mover after it.
    EXPECT_EQ(first->log, expected);
    EXPECT_EQ(second->log, (std::vector<std::string>{"Enter:Resting", "Stay:Resting",
                                                     "Exit:Resting", "Enter:Mover"}));
}

TEST_F(TriggerTest, LayersThatDoNotCollideRaiseNoTriggers) {
    SceneObject* hazard = Box("Hazard", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    ColliderOf(hazard)->SetIsTrigger(true);
    hazard->SetLayer(8);
    TriggerProbe* probe = Probe(hazard);
    SceneObject* mover = Box("Mover", {0.2f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    mover->SetLayer(9);
    Physics2D::SetLayerCollision(8, 9, false);
    world.Step(2);
    EXPECT_EQ(probe->enters, 0);
    // Neither box has moved since the layers were switched off, so the change of setting alone
    // must make the pair be looked at again. The layers are passed in the other order, as the
    // setting holds for the pair.
    Physics2D::SetLayerCollision(9, 8, true);
    world.Step();
    EXPECT_EQ(probe->enters, 1);
}

/// Moves a mover and a partner trigger (unit boxes) before each step.
struct MotionCase {
    const char* name;
    friend void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }
    std::optional<Rigidbody2D::BodyType> partnerBody;
    // Called before each step with the step's index, counted from 0. A case may move either object
    // or set up its body.
    std::function<void(int step, SceneObject& mover, SceneObject& partner)> move;
};

class TriggerMotionTest : public TriggerTest, public ::testing::WithParamInterface<MotionCase> {};

// Compares the trigger state with plain geometry after each of 60 steps. Enters minus exits is 1
// while the pair touches and 0 otherwise, so a late, lost or doubled hook fails in the very step
// where it happens.
TEST_P(TriggerMotionTest, ThePairTouchesExactlyInTheStepsTheBoxesOverlap) {
    SceneObject* partner = Box("Partner", {0.0f, 0.0f}, {1.0f, 1.0f}, GetParam().partnerBody);
    ColliderOf(partner)->SetIsTrigger(true);
    TriggerProbe* probe = Probe(partner);
    SceneObject* mover = Box("Mover", {-8.0f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    int touchingSteps = 0;
    for (int step = 0; step < 60; ++step) {
        GetParam().move(step, *mover, *partner);
        world.Step();
        const Vector3 gap = mover->transform().position() - partner->transform().position();
        // Two unit boxes overlap when their centres are less than 0.5 + 0.5 apart on both axes.
        // The positions are read after the step, so motion made by physics is included.
        const bool overlap = std::fabs(gap.x) < 1.0f && std::fabs(gap.y) < 1.0f;
        ASSERT_EQ(probe->enters - probe->exits, overlap ? 1 : 0) << "step " << step;
        touchingSteps += overlap ? 1 : 0;
    }
    // Without this a motion in which the boxes never meet would pass without testing anything.
    EXPECT_GT(touchingSteps, 0);
}

// Small steps keep a collider inside the neighbourhood it searched; jumps leave it.
INSTANTIATE_TEST_SUITE_P(
    Moves, TriggerMotionTest,
    ::testing::Values(MotionCase{"PartnerComesNearAndWaitsForTheCreepingMover", kKinematic,
                                 [](int step, SceneObject& mover, SceneObject& partner) {
                                     mover.transform().SetPosition({-1.61f + 0.05f * step, 0.0f});
                                     // The partner starts far away and at step 3 lands at -0.31,
                                     // beside the mover at -1.46. They are 1.15 apart, near but
                                     // not touching, and the mover then creeps into a partner that
                                     // no longer moves; at step 7 the gap is 0.95.
                                     if (step == 0) partner.transform().SetPosition({9.0f, 0.0f});
                                     if (step == 3) partner.transform().SetPosition({-0.31f, 0.0f});
                                 }},
                      MotionCase{
                          "CreepingMoverJumpsIntoAndOutOfAStillPartner", std::nullopt,
                          [](int step, SceneObject& mover, SceneObject&) {
                              const float jump = step >= 10 && step < 20 ? 8.0f
                                                 : step >= 20            ? 20.0f
                                                                         : 0.0f;
                              // The mover creeps near -8 for steps 0 to 9, jumps to -0.1 at step
                              // 10 and to 12.1 at step 20. It overlaps the partner at 0 in the ten
                              // steps between, so both enter and exit come from a jump.
                              mover.transform().SetPosition({-8.3f + jump + 0.02f * step, 0.0f});
                          }},
                      MotionCase{"BothCreepTowardsAndPastEachOther", kKinematic,
                                 [](int step, SceneObject& mover, SceneObject& partner) {
                                     // The distance shrinks by 0.12 a step from 3.6. It is 0.96 at
                                     // step 22, when they begin to touch, and -0.96 at step 38,
                                     // the last step of the overlap.
                                     mover.transform().SetPosition({-1.8f + 0.06f * step, 0.1f});
                                     partner.transform().SetPosition({1.8f - 0.06f * step, 0.0f});
                                 }},
                      MotionCase{"ShotThroughAStillTriggerAtSpeed", std::nullopt,
                                 [](int step, SceneObject& mover, SceneObject&) {
                                     // The mover is launched once and physics carries it from then
                                     // on. At 23 units a second it covers 0.46 in a step of 0.02,
                                     // so it needs several steps to cross the trigger.
                                     if (step != 0) return;
                                     Rigidbody2D* body = mover.GetComponent<Rigidbody2D>();
                                     body->SetBodyType(kDynamic);
                                     body->SetGravityScale(0.0f);
                                     body->SetVelocity({23.0f, 0.0f});
                                 }}),
    [](const ::testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

// The mover creeps 0.03 a step, so its surroundings hardly change while a partner vanishes. Doomed
// overlaps from the start and is destroyed before step 4. Next appears before step 8, when the
// mover is at 0.24 and the gap of 0.96 is already a touch.
TEST_F(TriggerTest, APartnerDestroyedBesideAMovingColliderIsForgotten) {
    SceneObject* mover = Box("Mover", {0.0f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    ColliderOf(mover)->SetIsTrigger(true);
    TriggerProbe* probe = Probe(mover);
    SceneObject* doomed = Box("Doomed", {0.9f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    for (int step = 0; step < 12; ++step) {
        if (step == 4) world.engine().DestroyImmediate(doomed);
        if (step == 8) Box("Next", {1.2f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
        mover->transform().SetPosition({0.03f * step, 0.0f});
        world.Step();
    }
    // Stays are dropped because only the order of enters and exits matters here. A second exit for
    // Doomed, or a missed Next, would show in what is left.
    std::erase_if(probe->log, [](const std::string& line) { return line.starts_with("Stay"); });
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Enter:Doomed", "Exit:Doomed", "Enter:Next"}));
}

/// Something that makes two touching colliders stop touching without either moving.
struct PairChange {
    const char* name;
    friend void PrintTo(const PairChange& c, std::ostream* os) { *os << c.name; }
    std::function<void(SceneObject& hazard, SceneObject& mover)> apply;
};

class TriggerChangeTest : public TriggerTest, public ::testing::WithParamInterface<PairChange> {};

// Neither transform changes, so the exit must come from the altered setting. Three steps give one
// enter and two stays; after the change the stays must remain at 2 and exactly one exit must
// arrive, whether during the call or in the steps after it.
TEST_P(TriggerChangeTest, APairOfStillCollidersEndsWhenWhatMadeItTouchChanges) {
    SceneObject* hazard = Box("Hazard", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    ColliderOf(hazard)->SetIsTrigger(true);
    TriggerProbe* probe = Probe(hazard);
    SceneObject* mover = Box("Mover", {0.2f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    world.Step(3);
    ASSERT_EQ(probe->enters, 1);
    ASSERT_EQ(probe->stays, 2);
    GetParam().apply(*hazard, *mover);
    world.Step(2);
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->stays, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerChangeTest,
    ::testing::Values(PairChange{"LayersStopColliding",
                                 [](SceneObject&, SceneObject&) {
                                     // Neither box is given a layer, so both are on layer 0 and
                                     // the pair to switch off is that layer with itself.
                                     Physics2D::SetLayerCollision(0, 0, false);
                                 }},
                      PairChange{"MoverMovesToALayerThatDoesNotCollide",
                                 [](SceneObject&, SceneObject& mover) {
                                     Physics2D::SetLayerCollision(0, 5, false);
                                     mover.SetLayer(5);
                                 }},
                      PairChange{"MoverTurnsStatic",
                                 [](SceneObject&, SceneObject& mover) {
                                     // The hazard has no body, so this leaves two static
                                     // colliders, which do not touch.
                                     mover.GetComponent<Rigidbody2D>()->SetBodyType(kStatic);
                                 }},
                      PairChange{"TriggerTurnsSolid",
                                 [](SceneObject& hazard, SceneObject&) {
                                     // The mover was never a trigger, so after this the pair has
                                     // none and raises no trigger hooks, although the boxes still
                                     // overlap.
                                     hazard.GetComponent<BoxCollider2D>()->SetIsTrigger(false);
                                 }},
                      PairChange{"MoverBoxShrinksAway",
                                 [](SceneObject&, SceneObject& mover) {
                                     mover.GetComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
                                     // Shrinking alone would leave the small box at x = 0.2,
                                     // inside the hazard. The offset moves it to 2.2, well past
                                     // the hazard's edge at 0.5, without touching the transform.
                                     mover.GetComponent<BoxCollider2D>()->SetOffset({2.0f, 0.0f});
                                 }}),
    [](const ::testing::TestParamInfo<PairChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky::test
