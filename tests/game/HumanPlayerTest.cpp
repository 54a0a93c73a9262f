#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/Character.h"
#include "flow/Danger.h"
#include "game/HumanHand.h"
#include "game/HumanPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/UnattendedRun.h"

namespace skystack {
namespace {

/// The primary pointer as the game took it in each frame.
struct PointerFrame {
    uint64_t frame = 0;
    bool pressed = false;
    bool held = false;
    float x = 0.0f;

    bool operator==(const PointerFrame&) const = default;
};

class PointerLog : public sky::Component {
    SKY_TYPE(PointerLog)
  public:
    std::vector<PointerFrame> frames;

  protected:
    void OnFrame() override {
        frames.push_back({sky::Time::frameCount(), sky::Input::GetMouseButtonDown(0),
                          sky::Input::GetMouseButton(0), sky::Input::mousePosition().x});
    }
};
SKY_DEFINE_TYPE(PointerLog) {}

/// The most presses that began within any 60 frames (a second of headless play).
int MostPressesInASecond(const std::vector<PointerFrame>& frames) {
    std::vector<uint64_t> presses;
    for (const PointerFrame& f : frames) {
        if (f.pressed) presses.push_back(f.frame);
    }
    int most = 0;
    for (size_t first = 0; first < presses.size(); ++first) {
        int count = 0;
        for (size_t i = first; i < presses.size() && presses[i] < presses[first] + 60; ++i) ++count;
        most = std::max(most, count);
    }
    return most;
}

constexpr int kTwoMinutes = 120 * 60;

// The lines pin the player's behaviour on two bundled levels, a win and a loss, as the command
// line plays them (`skystack --headless --autoplay human --level L --rng-seed S`): when the
// levels or the player change on purpose, the new lines go here.
TEST(HumanPlayerTest, PlaysLevelsToTheSameResultsWithinItsPressLimit) {
    const struct {
        const char* level;
        uint64_t seed;
        const char* line;
    } cases[] = {
        {"Meadow_1", 1, "result: won level: Meadow_1 time: 17.82s blocks: 160 frames: 1070"},
        {"Storm_6", 2, "result: died level: Storm_6 time: 30.33s blocks: 268 frames: 1822"},
    };
    for (const auto& c : cases) {
        test::UnattendedRun run;
        run.options.level = c.level;
        run.options.autoplay = true;
        run.options.player = GameOptions::Player::Human;
        run.options.rngSeed = c.seed;
        PointerLog* log = nullptr;
        run.Start(true, [&](sky::SceneObject& object) { log = object.AddComponent<PointerLog>(); });
        run.StepToQuit(kTwoMinutes);
        EXPECT_EQ(run.outcome.Line(), c.line)
            << "the human-limited player plays " << c.level << " differently: if the level or the "
            << "player changed on purpose, the new line goes in this table";
        ASSERT_NE(log, nullptr);
        EXPECT_LE(MostPressesInASecond(log->frames), 6) << c.level;
    }
}

TEST(HumanPlayerTest, TheHandPressesAtMostSixTimesInAnySecondHoweverOftenItIsAsked) {
    sky::ScriptedInput script;
    HumanHand hand(script);
    std::vector<PointerFrame> frames;
    std::vector<sky::InputEvent> events;
    for (uint64_t frame = 0; frame < 600; ++frame) {
        hand.Advance(1.0f / 60.0f);
        hand.Press({100.0f, 100.0f}, frame % 120 < 60 ? false : frame % 7 == 0);
        if (frame % 11 == 0) hand.Release();
        events.clear();
        script.Poll(frame, events);
        PointerFrame f;
        f.frame = frame;
        for (const sky::InputEvent& e : events)
            f.pressed |= e.type == sky::InputEvent::Type::ButtonDown;
        frames.push_back(f);
    }
    EXPECT_EQ(MostPressesInASecond(frames), 6);
}

/// The pointer over 60 frames of Meadow_1 after `before` frames of play; `surprise`: a wide
/// hazard appears above the figure after those frames, at the frame returned in `appeared`.
std::vector<PointerFrame> PlayMeadow(int before, bool surprise, uint64_t& appeared) {
    test::GameWorld game;
    sky::Random::InitState(1);
    sky::SceneObject* player = game.world.engine().CreateObject("Player");
    auto* log = player->AddComponent<PointerLog>();
    player->AddComponent<HumanPlayer>()->Configure(game.world.input(), HumanPlayer::SeedFor(1));
    EXPECT_TRUE(game.Play("Meadow_1"));
    game.world.Step(before);
    appeared = sky::Time::frameCount();
    if (surprise) {
        const sky::Vector3 feet = sky::Find<Character>()->transform().position();
        sky::SceneObject* hazard = game.world.engine().CreateObject("Surprise");
        hazard->transform().SetPosition(feet + sky::Vector3{0.0f, 2.5f, 0.0f});
        hazard->AddComponent<Danger>();
        auto* box = hazard->AddComponent<sky::BoxCollider2D>();
        box->SetSize({3.0f, 0.4f});
        box->SetIsTrigger(true);
    }
    game.world.Step(60);
    return log->frames;
}

TEST(HumanPlayerTest, NothingChangesInItsInputBeforeAReactionTimeHasPassed) {
    constexpr uint64_t kReactionFrames = 15;  // 0.25 s at 60 frames a second
    uint64_t appeared = 0;
    const std::vector<PointerFrame> plain = PlayMeadow(90, false, appeared);
    const std::vector<PointerFrame> surprised = PlayMeadow(90, true, appeared);
    ASSERT_EQ(plain.size(), surprised.size());
    const auto difference = std::mismatch(plain.begin(), plain.end(), surprised.begin());
    ASSERT_NE(difference.first, plain.end()) << "the player never answered the hazard";
    // Seen first in the frame after it appeared, the hazard may change the input only in a
    // frame a reaction time after that.
    EXPECT_GT(difference.first->frame, appeared + kReactionFrames);
}

}  // namespace
}  // namespace skystack
