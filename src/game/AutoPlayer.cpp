#include "game/AutoPlayer.h"

#include <cmath>
#include <vector>

#include "flow/Character.h"
#include "flow/GameState.h"
#include "game/HazardSightings.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "tower/Dropper.h"

namespace skystack {

SKY_DEFINE_TYPE(AutoPlayer) {}

namespace {
// A tap every other frame (of the headless runs' 60 a second): a press needs a frame without
// one before it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDropInterval = 2.0f * kFrame;
// The press is read a frame later and the block connects one frame after that.
constexpr float kDropLatency = 2.0f * kFrame;
// Drops planned ahead: enough to pass the tallest hazard's band in one go.
constexpr int kLookAhead = 12;
// How long a spot must stay clear after arriving there for the player to stop climbing.
constexpr float kRestSeconds = 0.45f;
// A character left behind may rest for this long only: staying is what loses it.
constexpr float kBehindRestSeconds = 0.15f;
// Within this of the view's bottom edge the climbing view is about to leave the character
// behind.
constexpr float kBehindMargin = 2.6f;
// Hazards are watched from a screen below the view to a screen above it: far enough that each
// has a few frames of history before it can matter, and nothing further costs a frame.
constexpr float kSightHalfHeights = 3.0f;
// Predictions start this wide and widen by the second ahead, as they grow less certain.
constexpr float kMargin = 0.12f;
constexpr float kMarginPerSecond = 0.35f;
// Sideways steps the tower may lean by; a drop within a block's width still lands on top.
constexpr float kLeans[] = {0.0f, -0.45f, 0.45f, -0.85f, 0.85f, -0.95f, 0.95f};
}  // namespace

void AutoPlayer::OnFrame() {
    // A player waits while the game is paused; nothing moves to be observed either.
    if (sky::Time::gameTimeStopped()) return;
    ObserveHazards();
    if (_script == nullptr) return;
    if (_tappedLastFrame) {
        _tappedLastFrame = false;
        return;
    }
    const GameState* state = sky::Find<GameState>();
    const Character* character = sky::Find<Character>();
    const Dropper* dropper = sky::Find<Dropper>();
    if (state == nullptr || character == nullptr || dropper == nullptr ||
        state->GetState() != GameState::State::Playing || character->HasDied()) {
        return;
    }
    _sizes = PlayerSizes::Read(*character, *dropper);
    if (const std::optional<float> x = ChooseDropX(*character)) Tap(*x);
}

void AutoPlayer::ObserveHazards() {
    _hazards.Observe(sky::Time::deltaTime(), SightHazards(kSightHalfHeights));
}

bool AutoPlayer::ClearOver(sky::Vector2 feet, float start, float seconds) const {
    const OrientedBox body{feet + _sizes.bodyOffset, _sizes.bodyHalf, 0.0f};
    return _hazards.ClearOver(body, start, seconds, kMargin, kMarginPerSecond);
}

AutoPlayer::Plan AutoPlayer::Evaluate(float x, sky::Vector2 from, float restSeconds) const {
    Plan plan;
    plan.x = x;
    for (int i = 1; i <= kLookAhead; ++i) {
        const sky::Vector2 feet{x, from.y + _sizes.blockHeight * static_cast<float>(i)};
        const float arrival = kDropLatency + kDropInterval * static_cast<float>(i - 1);
        if (!ClearOver(feet, arrival, kDropInterval)) break;
        plan.safeDrops = i;
        if (ClearOver(feet, arrival, restSeconds)) {
            plan.reachesRest = true;
            break;
        }
    }
    return plan;
}

std::optional<float> AutoPlayer::ChooseDropX(const Character& character) const {
    const sky::Vector2 feet = character.transform().position().XY();
    const sky::Camera* camera = sky::Camera::main();
    // Falling behind the camera strands the character: then any safe step up will do.
    const bool behind = camera != nullptr && camera->transform().position().y - feet.y >
                                                 camera->orthographicSize - kBehindMargin;
    const float rest = behind ? kBehindRestSeconds : kRestSeconds;

    std::optional<Plan> best;
    std::optional<Plan> longest;
    for (float lean : kLeans) {
        const Plan plan = Evaluate(_sizes.LeanedX(feet.x, lean), feet, rest);
        if (plan.reachesRest && !best) best = plan;
        if (!longest || plan.safeDrops > longest->safeDrops) longest = plan;
    }
    if (best) return best->x;
    // Nowhere to rest: stay if standing still is safe, else take the longest clear run up.
    if (ClearOver(feet, 0.0f, 0.3f)) return std::nullopt;
    if (longest && longest->safeDrops > 0) return longest->x;
    return std::nullopt;
}

void AutoPlayer::Tap(float worldX) {
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr) return;
    const sky::Vector3 screen =
        camera->WorldToScreenPoint({worldX, camera->transform().position().y, 0.0f});
    _script->Click(_script->nextFrame(), {screen.x, screen.y}, 0);
    _tappedLastFrame = true;
}

}  // namespace skystack
