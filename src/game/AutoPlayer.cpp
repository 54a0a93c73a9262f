#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "flow/Character.h"
#include "flow/Danger.h"
#include "flow/FollowViewBottom.h"
#include "flow/GameState.h"
#include "levels/ViewRange.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace skystack {

SKY_DEFINE_TYPE(AutoPlayer) {}

namespace {
// What one drop does: the character rises by a block's height.
constexpr float kBlockHeight = 0.5f;
// The hit box of the character relative to where it stands (its position).
constexpr sky::Vector2 kBodyOffset{0.0f, 0.3f};
constexpr sky::Vector2 kBodyHalf{0.25f, 0.3f};
// A tap every other frame: a press needs a frame without one before it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDropInterval = 2.0f * kFrame;
// The press is read a frame later and the block connects one frame after that.
constexpr float kDropLatency = 2.0f * kFrame;
constexpr int kLookAhead = 12;
constexpr float kRestSeconds = 0.45f;
constexpr float kViewHalfWidth = 4.6f;
// Hazards are watched from a screen below the view to a screen above it: far enough that each
// has a few frames of history before it can matter, and nothing further costs a frame.
constexpr float kSightHalfHeights = 3.0f;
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
    if (state == nullptr || character == nullptr ||
        state->GetState() != GameState::State::Playing || character->HasDied()) {
        return;
    }
    if (const std::optional<float> x = ChooseDropX(*character)) Tap(*x);
}

void AutoPlayer::ObserveHazards() {
    std::vector<std::pair<const void*, OrientedBox>> sightings;
    for (const Danger* danger : sky::FindAll<Danger>()) {
        // The edge under the view is no hazard to dodge: keeping up with the view keeps clear.
        if (danger->GetComponent<FollowViewBottom>() != nullptr) continue;
        const sky::Transform& t = danger->transform();
        if (HalfHeightsFromView(t.position()) > kSightHalfHeights) continue;
        const sky::Vector3 scale = t.lossyScale();
        const float angle = t.eulerAngles().z * sky::kDeg2Rad;
        for (const sky::BoxCollider2D* box :
             danger->sceneObject().GetComponents<sky::BoxCollider2D>()) {
            if (!box->enabled()) continue;
            const sky::Vector3 centre = t.TransformPoint({box->offset.x, box->offset.y, 0.0f});
            const sky::Vector2 half{std::fabs(box->size.x * scale.x) * 0.5f,
                                    std::fabs(box->size.y * scale.y) * 0.5f};
            sightings.push_back({box, OrientedBox{centre.XY(), half, angle}});
        }
    }
    _hazards.Observe(sky::Time::deltaTime(), sightings);
}

bool AutoPlayer::ClearOver(sky::Vector2 feet, float start, float seconds) const {
    const OrientedBox body{feet + kBodyOffset, kBodyHalf, 0.0f};
    for (float t = start; t <= start + seconds + 1e-4f; t += 0.05f) {
        // Predictions grow less certain further ahead: keep a wider berth.
        for (const OrientedBox& hazard : _hazards.PredictAt(t, 0.12f + 0.35f * t)) {
            if (hazard.Overlaps(body)) return false;
        }
    }
    return true;
}

AutoPlayer::Plan AutoPlayer::Evaluate(float x, sky::Vector2 from, float restSeconds) const {
    Plan plan;
    plan.x = x;
    for (int i = 1; i <= kLookAhead; ++i) {
        const sky::Vector2 feet{x, from.y + kBlockHeight * static_cast<float>(i)};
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
    const bool behind = camera != nullptr && camera->transform().position().y - feet.y > 7.0f;
    const float rest = behind ? 0.15f : kRestSeconds;

    std::optional<Plan> best;
    std::optional<Plan> longest;
    for (float lean : kLeans) {
        // Lean back towards the middle rather than away from it when the way is equally clear.
        const float x =
            std::clamp(feet.x + (feet.x > 0.0f ? -lean : lean), -kViewHalfWidth, kViewHalfWidth);
        const Plan plan = Evaluate(x, feet, rest);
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
