/*
 * Covers what hazards do to the character: death, the upward launch, blood splats and the way back
 * through a restart, and also the removal of hazards that fall out of the level. The fixture gives
 * the character's hit box, the hazards and the blockers separate layers, so that a hazard's mask
 * can choose what its line cast meets. Tests place the character by hand and step frames to let
 * the contacts happen. Splats become children of their hazard, which is how they are counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flow/Character.h"
#include "flow/Danger.h"
#include "flow/DangerDestroyer.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "flow/RestartController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Authoring.h"
#include "support/PlayWorld.h"

namespace skystack {
namespace {

// The layers must differ: the blood mask holds bits 9 and 10 (512 + 1024 = 1536) and so leaves out
// the character's own layer 8.
constexpr int kCharacterLayer = 8;
constexpr int kHazardLayer = 9;
constexpr int kBlockerLayer = 10;

/// Marks the blood splats a test counts.
class Splat : public sky::Component {
    SKY_TYPE(Splat)
};
SKY_DEFINE_TYPE(Splat) {}

// Builds an object with a single box collider. As a trigger it reports overlaps without pushing
// other bodies away.
sky::SceneObject* MakeBox(sky::test::TestWorld& world, const char* name, sky::Vector3 at,
                          sky::Vector2 size, int layer, bool trigger) {
    sky::SceneObject* object = world.Create(name);
    object->transform().SetPosition(at);
    object->SetLayer(layer);
    auto* box = object->AddComponent<sky::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

class CharacterTest : public ::testing::Test {
  protected:
    CharacterTest() {
        play.character->sceneObject().FindChild("Hit")->SetLayer(kCharacterLayer);
        // The marker goes on the template before a hazard uses it, so the splats made from it
        // carry a Splat that can be counted.
        bloodTemplate->AddComponent<Splat>();
        play.world.Step();
        play.controller->LoadLevel(test::PlayWorld::Level("levels/Short"));
    }

    /// A hazard trigger at `at`; with blood when `withBlood`.
    Danger* MakeHazard(sky::Vector3 at, bool withBlood = true) {
        sky::SceneObject* object =
            MakeBox(play.world, "Hazard", at, {1.0f, 1.0f}, kHazardLayer, true);
        auto* danger = object->AddComponent<Danger>();
        // Without this block the hazard has no blood template; it still kills but leaves no
        // splats.
        if (withBlood) {
            sky::test::Author(*danger)
                .Ref("_blood", bloodTemplate.get())
                .Set("_mask", (1 << kHazardLayer) | (1 << kBlockerLayer));
        }
        return danger;
    }
    void MoveCharacterTo(sky::Vector3 at) { play.character->transform().SetPosition(at); }
    /// Keeps the (dead) character in place for `frames`, as if it were stuck in the hazard.
    void HoldCharacterAt(sky::Vector3 at, int frames) {
        // Death turns the body Dynamic and throws it upwards, so body type, velocity and position
        // are all set again before each step; set once, they would let the character fly out of
        // the hazard.
        for (int i = 0; i < frames; ++i) {
            Body().SetBodyType(sky::Rigidbody2D::BodyType::Kinematic);
            Body().SetVelocity({});
            MoveCharacterTo(at);
            play.world.Step();
        }
    }
    // Searches the hazard's children, so splats on another hazard are not counted.
    static int SplatsOn(const Danger& hazard) {
        return static_cast<int>(hazard.sceneObject().GetComponentsInChildren<Splat>().size());
    }
    sky::Rigidbody2D& Body() { return *play.character->GetComponent<sky::Rigidbody2D>(); }

    test::PlayWorld play;
    // Owned by the fixture and not created through the test world; MakeHazard passes hazards a
    // plain pointer to it.
    std::unique_ptr<sky::SceneObject> bloodTemplate = std::make_unique<sky::SceneObject>("Blood");
};

TEST(CharacterDeathTest, TouchingHazardsKillsOnceAndFlingsTheCharacterUp) {
    struct Case {
        int hazards;
    };
    // The launch speed with one hazard is the reference. With two overlapping hazards the speed
    // must be the same, since a second push would raise it.
    float firstLaunch = 0.0f;
    for (const Case c : {Case{1}, Case{2}}) {
        // A new world per case starts the log, the menu state and the character afresh.
        test::PlayWorld local;
        local.world.Step();
        local.controller->LoadLevel(test::PlayWorld::Level("levels/Short"));
        int fails = 0;
        // The comparison adds 1 when the menu changes to Fail and 0 otherwise, so `fails` counts
        // deaths as the menu shows them.
        local.menuState->Changed.Subscribe(
            [&] { fails += local.menuState->GetState() == MenuState::State::Fail; });
        for (int i = 0; i < c.hazards; ++i) {
            MakeBox(local.world, "Hazard", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f}, 0, true)
                ->AddComponent<Danger>();
        }
        local.character->transform().SetPosition({0.0f, 3.0f, 0.0f});
        local.world.Step(2);  // the contact, then the push of the death
        EXPECT_TRUE(local.character->HasDied());
        EXPECT_TRUE(local.controller->hasDied());
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(local.world.log().CountExact(sky::Log::Level::Info, "FLOW: killed by Hazard"), 1)
            << "the log names the hazard, once";
        auto* body = local.character->GetComponent<sky::Rigidbody2D>();
        EXPECT_EQ(body->bodyType(), sky::Rigidbody2D::BodyType::Dynamic);
        if (c.hazards == 1) firstLaunch = body->velocity().y;
        EXPECT_GT(body->velocity().y, 0.0f);
        EXPECT_FLOAT_EQ(body->velocity().y, firstLaunch) << "one death pushes once";
    }
}

// Half a second after death the thrown body has turned and the animator is in "Died", so the
// restart has something to undo. The ASSERT on the rotation makes sure of that.
TEST_F(CharacterTest, RestartBringsTheCharacterBackAliveStillAndUnrotated) {
    MakeHazard({0.0f, 3.0f, 0.0f}, false);
    MoveCharacterTo({0.0f, 3.0f, 0.0f});
    play.world.StepSeconds(0.5f);
    ASSERT_TRUE(play.character->HasDied());
    ASSERT_NE(Body().rotation(), 0.0f);
    EXPECT_TRUE(play.characterAnimator->IsInState("Died"));

    play.restart->Restart();
    EXPECT_FALSE(play.character->HasDied());
    EXPECT_EQ(Body().bodyType(), sky::Rigidbody2D::BodyType::Kinematic);
    EXPECT_FLOAT_EQ(Body().rotation(), 0.0f);
    EXPECT_FLOAT_EQ(Body().angularVelocity(), 0.0f);
    EXPECT_EQ(Body().velocity(), sky::Vector2());
    EXPECT_TRUE(play.characterAnimator->IsInState("Build"));
    EXPECT_EQ(play.character->transform().position(), (sky::Vector3{0.0f, 0.3f, 0.0f}));
    // Three more frames would reveal a velocity or push that survived the restart.
    play.world.Step(3);
    EXPECT_EQ(play.character->transform().position(), (sky::Vector3{0.0f, 0.3f, 0.0f}));
}

// Sixty frames are one second, and with a tenth of a second between splats that makes ten, or nine
// when the first falls late in the window.
TEST_F(CharacterTest, AHazardAddsAtMostTenSplatsASecondWhileTheCharacterStaysInIt) {
    Danger* hazard = MakeHazard({2.0f, 3.0f, 0.0f});
    play.world.StepSeconds(0.5f);  // real time well past the first cooldown
    // The hazard reaches from x 1.5 to 2.5, so 1.8 keeps the character inside it.
    HoldCharacterAt({1.8f, 3.0f, 0.0f}, 60);
    const int splats = SplatsOn(*hazard);
    EXPECT_GE(splats, 9);
    EXPECT_LE(splats, 10);

    for (Splat* splat : hazard->sceneObject().GetComponentsInChildren<Splat>()) {
        // A splat's size varies between 1 and 1.5 times, with the same factor in x and y so that
        // it is not distorted.
        const sky::Vector3 scale = splat->transform().localScale();
        EXPECT_GE(scale.x, 1.0f);
        EXPECT_LE(scale.x, 1.5f);
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(splat->transform().position().z, 0.0f);
    }
}

TEST_F(CharacterTest, BloodGoesOnlyOnTheHazardTheLineCastMeetsFirst) {
    struct Case {
        const char* name;
        bool blocker;
        bool withBlood;
        int splats;
    };
    const Case cases[] = {
        {"clear line", false, true, 1},
        {"another object in front", true, true, 0},
        {"no blood template", false, false, 0},
    };
    for (const Case& c : cases) {
        Danger* hazard = MakeHazard({3.0f, 6.0f, 0.0f}, c.withBlood);
        sky::SceneObject* blocker = nullptr;
        // The blocker spans x 2.425 to 2.475, between the character at 2.3 and the hazard's left
        // face at 2.5, so the line cast meets it first. Its layer is in the mask; otherwise the
        // cast would pass through it.
        if (c.blocker)
            blocker = MakeBox(play.world, "Blocker", {2.45f, 6.0f, 0.0f}, {0.05f, 2.0f},
                              kBlockerLayer, false);
        play.world.StepSeconds(0.2f);
        // Five frames last about 0.083 seconds, less than the tenth of a second between splats, so
        // one splat is the most a case can make.
        HoldCharacterAt({2.3f, 6.0f, 0.0f}, 5);  // within one cooldown
        EXPECT_EQ(SplatsOn(*hazard), c.splats) << c.name;
        // The next case puts its hazard in the same place, so this one has to go before the
        // character is brought back.
        play.world.engine().DestroyImmediate(&hazard->sceneObject());
        if (blocker != nullptr) play.world.engine().DestroyImmediate(blocker);
        play.restart->Restart();
        play.world.Step();
    }
}

TEST_F(CharacterTest, AHazardKeepsOnlyItsNewestSplats) {
    Danger* hazard = MakeHazard({2.0f, 3.0f, 0.0f});
    play.world.StepSeconds(0.5f);
    HoldCharacterAt({1.8f, 3.0f, 0.0f}, 300);  // five seconds: about fifty splats made
    // Far more splats are made than the limit, so the count must stand at exactly 20.
    EXPECT_EQ(SplatsOn(*hazard), 20);
}

TEST_F(CharacterTest, ASplatSitsInsideTheSurfaceAndMovesWithItsHazard) {
    Danger* hazard = MakeHazard({3.0f, 6.0f, 0.0f});
    play.world.StepSeconds(0.2f);
    HoldCharacterAt({2.3f, 6.0f, 0.0f}, 5);
    std::vector<Splat*> splats = hazard->sceneObject().GetComponentsInChildren<Splat>();
    ASSERT_EQ(splats.size(), 1u);
    // The cast meets the hazard's left face at x 2.5; the splat goes 0.2 into it.
    EXPECT_NEAR(splats[0]->transform().position().x, 2.7f, 1e-4f);
    EXPECT_NEAR(splats[0]->transform().position().y, 6.0f, 1e-4f);
    // No frame is stepped after the move, so the splat's new position comes from being a child of
    // the hazard and not from an update.
    hazard->transform().Translate({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(splats[0]->transform().position().x, 3.7f, 1e-4f);
}

// A hazard is removed only if its body is Dynamic. Each of the two conditions is missing in one
// case: the level's hazard is Kinematic, and the falling box is no hazard.
TEST_F(CharacterTest, TheDestroyerRemovesOnlyHazardsThatPhysicsMoves) {
    sky::SceneObject* destroyer =
        MakeBox(play.world, "Destroyer", {0.0f, -20.0f, 0.0f}, {20.0f, 1.0f}, 0, true);
    destroyer->AddComponent<DangerDestroyer>();
    using BodyType = sky::Rigidbody2D::BodyType;
    struct Case {
        const char* name;
        bool hazard;
        BodyType body;
        bool removed;
    };
    const Case cases[] = {
        {"a fired projectile", true, BodyType::Dynamic, true},
        {"a hazard of the level", true, BodyType::Kinematic, false},
        {"something else that falls", false, BodyType::Dynamic, false},
    };
    // A Ref becomes empty when its object is destroyed, so the check below can ask whether the
    // object still exists; a raw pointer would dangle.
    std::vector<sky::Ref<sky::SceneObject>> objects;
    // The objects stand at x -6, -3 and 0, inside the destroyer's span of -10 to 10, and with a
    // width of 1 they do not touch each other.
    float x = -6.0f;
    for (const Case& c : cases) {
        sky::SceneObject* object =
            c.hazard ? &MakeHazard({x, -20.0f, 0.0f}, false)->sceneObject()
                     : MakeBox(play.world, "Other", {x, -20.0f, 0.0f}, {1.0f, 1.0f}, 0, true);
        object->AddComponent<sky::Rigidbody2D>()->SetBodyType(c.body);
        objects.emplace_back(object);
        x += 3.0f;
    }
    play.world.Step(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(!objects[i], cases[i].removed) << cases[i].name;
    }
}

}  // namespace
}  // namespace skystack
