/*
 * Drives the dropper and the swinging drop mark inside a whole play world, using key and pointer
 * events scheduled by frame number. An event must be pushed before its frame is stepped, so tests
 * schedule input first, step, and then look up the resulting blocks. The dropper tests load a
 * level and are therefore in play from the start. The mark tests load none, because the mark has
 * to work in any game state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/content/ResourceLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "support/PlayWorld.h"
#include "tower/DropItem.h"
#include "tower/DropMark.h"
#include "tower/Dropper.h"
#include "tower/Tower.h"

namespace skystack {
namespace {

std::vector<std::string> BlockNames() {
    std::vector<std::string> names;
    for (DropItem* item : sky::FindAll<DropItem>()) {
        // The level's own "Base" is a DropItem too. Leaving it out makes the names, and the count
        // in Drops(), cover dropped blocks alone.
        if (item->sceneObject().name() != "Base") names.push_back(item->sceneObject().name());
    }
    return names;
}

class DropperTest : public ::testing::Test {
  protected:
    DropperTest() {
        play.world.Step();  // the camera takes its size in its first frame
        // Space carries no position of its own, so the pointer is parked at world x 1 and key
        // drops land there.
        input.Push(sky::InputEvent::PointerMove({play.ScreenXOf(1.0f), 300.0f}));
        play.controller->LoadLevel(test::PlayWorld::Level("levels/Short"));
    }
    /// Schedules input `frames` from now.
    uint64_t In(uint64_t frames) const { return input.nextFrame() + frames; }
    int Drops() const { return static_cast<int>(BlockNames().size()); }

    test::PlayWorld play;
    // Must stay declared after play, which its initialiser uses. The scripted source is then in
    // place before the constructor body steps the first frame.
    sky::ScriptedInput& input = play.world.input();
};

TEST_F(DropperTest, APressDropsABlockAtThePointerAboveTheDropper) {
    input.PressKey(In(0), sky::Key::Space, 1);
    play.world.Step();
    ASSERT_EQ(BlockNames(), std::vector<std::string>{"drop-item-0"});
    // The search lists the newest object last, so this is the dropped block and not the base.
    DropItem* block = sky::FindAll<DropItem>().back();
    // The dropper rides 3 above the camera's centre at 5.
    EXPECT_NEAR(block->transform().position().x, 1.0f, 1e-4f);
    // That puts the dropper at 8, and the block appears 1.92 above it.
    EXPECT_FLOAT_EQ(block->transform().position().y, 8.0f + 1.92f);
    EXPECT_TRUE(play.characterAnimator->IsTriggerSet("Build"));
    EXPECT_TRUE(play.characterParticles->isPlaying());
    EXPECT_EQ(play.dropEffect->transform().position(), block->transform().position());
    EXPECT_TRUE(play.dropEffect->isPlaying());
    // The position checks have to come before this step: in its first frame the block leaves its
    // spawn point and snaps onto the tower.
    play.world.Step();
    EXPECT_TRUE(block->IsFrozen()) << "it connects in its own first frame";
    EXPECT_EQ(play.tower->GetLastConnect(), block);
}

TEST_F(DropperTest, HoldingDropsAtTheRepeatRateAndBothInputsCountAsOne) {
    struct Case {
        const char* name;
        bool mouseToo;
    };
    for (const Case c : {Case{"space", false}, Case{"space and mouse", true}}) {
        play.controller->Retry();
        play.world.Step();  // the restart's blocks go at the end of the frame
        const int before = Drops();
        // Frame 0 is the press and the other 21 frames add 21/60 = 0.35 s. Repeats come at 0.11,
        // 0.22 and 0.33 s, which makes four drops.
        input.PressKey(In(0), sky::Key::Space, 22);  // 0.35 s of held time after the press
        // The click covers frames 5 to 14, inside the key's frames 0 to 21. Counted separately, it
        // would add a drop of its own.
        if (c.mouseToo) input.Click(In(5), {play.ScreenXOf(1.0f), 300.0f}, 10);
        play.world.Step(30);
        EXPECT_EQ(Drops() - before, 4) << c.name;
    }
}

TEST_F(DropperTest, BlockNamesKeepCountingAcrossAttemptsAndLevels) {
    input.PressKey(In(0), sky::Key::Space, 1);
    // Frames 1 and 2 are without input, so this is a new press and drops at once instead of
    // waiting for the repeat interval.
    input.PressKey(In(3), sky::Key::Space, 1);
    play.world.Step(5);
    play.controller->TouchedDanger();
    play.controller->Retry();
    input.PressKey(In(0), sky::Key::Space, 1);
    // The first frame drops the new block and removes the old ones at its end; the second lets the
    // new block connect.
    play.world.Step(2);
    EXPECT_EQ(BlockNames(), std::vector<std::string>{"drop-item-2"})
        << "the first two went with the restart";
    play.controller->TouchedDanger();
    play.controller->LoadLevel(test::PlayWorld::Level("levels/Climb"));
    input.PressKey(In(0), sky::Key::Space, 1);
    play.world.Step(2);
    EXPECT_EQ(BlockNames(), std::vector<std::string>{"drop-item-3"});
}

TEST_F(DropperTest, APressHeldFromBeforePlayNeverDropsButTheNextOneDoes) {
    struct Case {
        const char* name;
        bool beganInPlay;  // held through the death, the result card and the retry
    };
    for (const Case c : {Case{"began after the death", false}, Case{"began in play", true}}) {
        play.controller->Retry();
        play.world.Step();
        if (c.beganInPlay) {
            // The hold must outlast the wait after the retry: 5 + 2 + 40 = 47 frames have passed
            // when the drops are counted, and 20 more take it past 60. The press after death has
            // 42, then 62.
            input.PressKey(In(0), sky::Key::Space, 60);
            play.world.Step(5);
        }
        play.controller->TouchedDanger();
        if (!c.beganInPlay) input.PressKey(In(0), sky::Key::Space, 60);
        play.world.Step(2);
        play.controller->Retry();  // the old blocks go at the end of the frame
        play.world.Step(40);
        // Blocks dropped before the death do not disturb this count, since the retry has removed
        // them.
        EXPECT_EQ(Drops(), 0) << c.name << ": held across the start of play";
        play.world.Step(20);  // released
        // One idle frame comes first, so the press clearly begins after the release and while the
        // dropper is listening.
        input.PressKey(In(1), sky::Key::Space, 1);
        play.world.Step(4);
        EXPECT_EQ(Drops(), 1) << c.name;
    }
}

TEST_F(DropperTest, AnEngineRandomOfExactlyOneTakesTheLastDropItem) {
    DropItem* block = sky::ResourceLoader::Load<DropItem>("Blocks/Block");
    ASSERT_NE(block, nullptr);
    // The last template is the block on another layer, so its copies can be told apart.
    std::unique_ptr<sky::SceneObject> last = sky::Engine::CloneDetached(block->sceneObject());
    last->SetLayer(7);
    // Scaled by the three entries, a draw of 1 gives index 3, one past the end. The last entry,
    // index 2, has to be taken instead, and its layer 7 shows that it was.
    play.dropper->dropItems = {block, block, last->GetComponent<DropItem>()};
    play.dropper->dropSound = nullptr;  // no other draw before the choice
    play.dropper->character = nullptr;
    // The engine random includes 1; this seed's first draw is exactly 1.
    constexpr uint64_t kSeedDrawingOne = 7263974;
    sky::Random::InitState(kSeedDrawingOne);
    ASSERT_EQ(sky::Random::Value(), 1.0f);
    // The check above used up the first draw. Seeding again makes the dropper's choice the first
    // draw once more.
    sky::Random::InitState(kSeedDrawingOne);
    input.PressKey(In(0), sky::Key::Space, 1);
    play.world.Step();
    ASSERT_EQ(BlockNames(), std::vector<std::string>{"drop-item-0"});
    EXPECT_EQ(sky::FindAll<DropItem>().back()->sceneObject().layer(), 7);
}

TEST_F(DropperTest, NothingDropsOutsidePlayOrAfterDeath) {
    play.controller->TouchedDanger();  // play ends with the fail screen
    input.PressKey(In(0), sky::Key::Space, 5);
    // Eight frames cover the whole five-frame hold and the release after it, so a late drop would
    // show as well.
    play.world.Step(8);
    EXPECT_EQ(Drops(), 0);
}

class DropMarkTest : public ::testing::Test {
  protected:
    DropMarkTest() {
        sky::SceneObject* object = play.world.Create("Mark");
        object->transform().SetPosition({2.0f, 3.0f, 0.0f});
        mark = object->AddComponent<DropMark>();
        mark->speed = 2.0f;
        mark->dropItems = {sky::ResourceLoader::Load<DropItem>("Blocks/Block")};
        // The template is owned by the test and stays outside the engine. The mark drops clones of
        // it, and the effect count further down includes the clone but not the template.
        effectTemplate->SetActive(false);
        effectTemplate->AddComponent<sky::SimpleAnimation>();
        mark->dropEffect = effectTemplate->GetComponent<sky::SimpleAnimation>();
        play.world.Step();
    }
    float Angle() const {
        const float z = mark->transform().eulerAngles().z;
        // Euler angles are read as 0 to 360, so a swing to the other side is mapped back: 315
        // becomes -45.
        return z > 180.0f ? z - 360.0f : z;
    }

    test::PlayWorld play;
    sky::ScriptedInput& input = play.world.input();
    std::unique_ptr<sky::SceneObject> effectTemplate = std::make_unique<sky::SceneObject>("Effect");
    DropMark* mark = nullptr;
};

TEST_F(DropMarkTest, ItSwingsInAnyStateAndDropsOnTheUnitCircleAtItsAngle) {
    play.world.Step(20);  // the game is not playing: the marker works anyway
    // One frame in the constructor and 20 here make t = 0.35 s, so the expected angle is 45 *
    // sin(0.7), about 29 degrees.
    const float t = 21.0f / 60.0f;
    EXPECT_NEAR(Angle(), 45.0f * std::sin(t * 2.0f), 1e-3f);

    input.PressKey(input.nextFrame(), sky::Key::Space, 1);
    play.world.Step();
    const float angle = Angle();
    std::vector<DropItem*> items = sky::FindAll<DropItem>();
    DropItem* block = items.back();
    // The offset turns the mark's angle into a direction on the circle: at angle 0, theta is -270
    // degrees, which points straight up and gives (2, 4). The factor converts degrees to radians.
    const float theta = (angle - 270.0f) * 0.017453292f;
    EXPECT_NEAR(block->transform().position().x, 2.0f + std::cos(theta), 1e-4f);
    EXPECT_NEAR(block->transform().position().y, 3.0f + std::sin(theta), 1e-4f);
    std::vector<sky::SimpleAnimation*> effects = sky::FindAll<sky::SimpleAnimation>();
    ASSERT_EQ(effects.size(), 2u);  // the dropper's own and the mark's clone
    EXPECT_EQ(effects.back()->transform().position(), block->transform().position());

    play.world.Step(2);  // 0.05 s of pause after the drop
    EXPECT_NEAR(Angle(), angle, 1e-4f);
    // Two frames are 0.033 s, still inside the pause. Four are 0.067 s, so the swing has moved on
    // by now.
    play.world.Step(2);
    EXPECT_GT(std::fabs(Angle() - angle), 1e-3f);
}

}  // namespace
}  // namespace skystack
