/*
 * Checks that two games in one process do not disturb each other. Each level is first played alone
 * for a fixed number of frames and its Standing kept; then both are played again in turn, a frame
 * each, and must end in the same Standing. Finally one game is destroyed and the other has to play
 * on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/Character.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/AutoPlayer.h"
#include "platform/core/Random.h"
#include "support/GameWorld.h"

namespace skystack {
namespace {

/// Where a game stands: the figure, the distance left, the menu, the level clock and the next
/// draw of the engine random.
struct Standing {
    float x = 0.0f;
    float y = 0.0f;
    float distanceLeft = 0.0f;
    MenuState::State menu = MenuState::State::None;
    float levelTime = 0.0f;
    float nextRandom = 0.0f;
    // Floats are compared exactly, so even the smallest drift between two plays counts as a
    // difference.
    bool operator==(const Standing&) const = default;
};

// Lets a failed comparison print readable values.
std::ostream& operator<<(std::ostream& out, const Standing& s) {
    return out << "figure (" << s.x << ", " << s.y << "), " << s.distanceLeft << " left, menu "
               << static_cast<int>(s.menu) << ", level time " << s.levelTime << ", random "
               << s.nextRandom;
}

/// The game scene with the built-in player playing `level`.
struct Game {
    explicit Game(const std::string& level) {
        // Calls such as sky::Find name no engine, so this scope selects the one belonging to this
        // game.
        sky::Engine::Scope use(game.world.engine());
        game.world.Create("Player")->AddComponent<AutoPlayer>()->Configure(game.world.input());
        played = game.Play(level);
    }
    /// Draws from the engine random, so call it once, at the end.
    Standing Now() {
        sky::Engine::Scope use(game.world.engine());
        const Character* figure = sky::Find<Character>();
        // Without a figure the position reads as zero.
        const sky::Vector3 at = figure != nullptr ? figure->transform().position() : sky::Vector3{};
        return {at.x,
                at.y,
                game.controller->GetDistToFinishLine(),
                game.menu->GetState(),
                game.controller->GetLevelTime(),
                sky::Random::Value()};
    }

    test::GameWorld game;
    bool played = false;
};

constexpr int kFrames = 240;

Standing PlayedAlone(const std::string& level) {
    Game alone(level);
    // Not an ASSERT, which can only be used in functions returning void.
    EXPECT_TRUE(alone.played) << level;
    alone.game.world.Step(kFrames);
    return alone.Now();
}

TEST(GamesSideBySideTest, TwoGamesPlayedInTurnEachPlayAsIfAlone) {
    const Standing meadowAlone = PlayedAlone("Meadow_1");
    const Standing canyonAlone = PlayedAlone("Canyon_2");
    ASSERT_NE(meadowAlone, canyonAlone) << "the two levels must play differently to tell apart";

    // Held by pointer so that it can be destroyed while the other game lives on.
    auto meadow = std::make_unique<Game>("Meadow_1");
    Game canyon("Canyon_2");
    ASSERT_TRUE(meadow->played && canyon.played);
    // Switching after every frame gives state shared by the games a chance to leak at each step.
    for (int i = 0; i < kFrames; ++i) {
        meadow->game.world.Step();
        canyon.game.world.Step();
    }
    EXPECT_EQ(meadow->Now(), meadowAlone);
    EXPECT_EQ(canyon.Now(), canyonAlone);
    meadow.reset();
    canyon.game.world.Step(60);
    // Just the clock is compared, as the game has moved on and the earlier Now took a random draw.
    EXPECT_GE(canyon.Now().levelTime, canyonAlone.levelTime) << "plays on after the other's end";
}

}  // namespace
}  // namespace skystack
