#include "game/HumanPlayer.h"

#include <cmath>

#include "flow/Character.h"
#include "flow/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "tower/DropTrigger.h"
#include "tower/Dropper.h"

namespace skystack {

SKY_DEFINE_TYPE(HumanPlayer) {}

namespace {
// A fresh press is read in the next frame (of 60 a second) and its block connects in the one
// after; a hold's repeat drop connects a frame after it fires.
constexpr float kPressLatency = 2.0f / 60.0f;
constexpr float kRepeatLatency = 1.0f / 60.0f;
// Drops looked ahead: as far up as a person judges a way at a glance.
constexpr int kPlanDrops = 10;
// A careful person stops only where the spot stays clear for longer than a reaction takes;
// how much longer varies from person to person, up to the second figure more.
constexpr float kCarefulRestSeconds = 0.45f;
constexpr float kCarefulRestSpread = 0.4f;
// Left behind by the view, a person stops only briefly: staying is what loses.
constexpr float kLeftBehindRestSeconds = 0.2f;
// Within this of the view's bottom edge the climbing view is about to leave the figure behind.
constexpr float kLeftBehindMargin = 2.6f;
// With no clear way up, standing still is chosen while the spot stays clear this long.
constexpr float kStayClearSeconds = 0.35f;
// Predicted hazards are kept this far off (and up to the spread more, by person), and further
// with each second predicted ahead.
constexpr float kJudgedMargin = 0.1f;
constexpr float kJudgedMarginSpread = 0.12f;
constexpr float kJudgedMarginPerSecond = 0.35f;
// Hazards are considered from this many half view heights away; only what overlaps the
// screen is then seen.
constexpr float kScreenSearchHalfHeights = 2.0f;
// A press lands up to this many pixels from where it was meant, most often close to it.
constexpr float kAimErrorPixels = 4.0f;
// A held finger slides only when the aim moves further than this, world units.
constexpr float kSlideThreshold = 0.1f;
// People leave up to this much more than the shortest gap between their taps; the most
// hesitant ones up to the spread more.
constexpr float kTapHesitationSeconds = 0.05f;
constexpr float kTapHesitationSpread = 0.15f;
// Some people tap their way up even where they could hold: the share of climbs held is at
// least this.
constexpr float kLeastHoldShare = 0.5f;
// Sideways steps a person leans the tower by; within a block's width a drop still lands on top.
constexpr float kSideSteps[] = {0.0f, -0.5f, 0.5f, -0.9f, 0.9f};

/// Whether `box` overlaps the view rectangle around `centre`.
bool OnScreen(const OrientedBox& box, sky::Vector2 centre, sky::Vector2 half) {
    return std::fabs(box.centre.x - centre.x) <= box.HalfExtentAlong({1.0f, 0.0f}) + half.x &&
           std::fabs(box.centre.y - centre.y) <= box.HalfExtentAlong({0.0f, 1.0f}) + half.y;
}

uint64_t SplitMix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

void HumanPlayer::Configure(sky::ScriptedInput& script, uint64_t seed) {
    _hand = std::make_unique<HumanHand>(script);
    _random.seed(seed);
    _person.restSeconds = kCarefulRestSeconds + kCarefulRestSpread * Uniform();
    _person.margin = kJudgedMargin + kJudgedMarginSpread * Uniform();
    _person.hesitation = kTapHesitationSeconds + kTapHesitationSpread * Uniform();
    _person.holdShare = kLeastHoldShare + (1.0f - kLeastHoldShare) * Uniform();
}

uint64_t HumanPlayer::SeedFor(uint64_t rngSeed) {
    // A fixed tweak keeps the player's stream apart from the game's, which the seed starts as is.
    return SplitMix64(rngSeed ^ 0x68756D616E706C61ull);
}

void HumanPlayer::OnFrame() {
    // A person waits while the game is paused; nothing moves to be seen either.
    if (sky::Time::gameTimeStopped()) return;
    const float dt = sky::Time::deltaTime();
    _clock += dt;
    if (_hand) _hand->Advance(dt);
    const Character* character = sky::Find<Character>();
    const Dropper* dropper = sky::Find<Dropper>();
    if (character == nullptr || dropper == nullptr) return;
    _sizes = PlayerSizes::Read(*character, *dropper);
    FeelOwnDrops(dropper->DroppedCount());
    _sights.push_back(Look(*character, dropper->DroppedCount()));
    const Sight* seen = Recall();
    if (_hand == nullptr) return;
    if (seen == nullptr || !seen->playing) {
        _hand->Release();
        return;
    }
    Decide(*seen, dropper->DroppedCount());
}

void HumanPlayer::FeelOwnDrops(int drops) {
    // The blocks dropped since the last frame were dropped there, where the finger was then.
    if (drops != _drops) _droppedAtX = _fingerX;
    _drops = drops;
    if (const sky::Camera* camera = sky::Camera::main())
        _fingerX = camera->ScreenToWorldPoint({sky::Input::mousePosition().x, 0.0f, 0.0f}).x;
}

HumanPlayer::Sight HumanPlayer::Look(const Character& character, int drops) const {
    Sight sight;
    sight.time = _clock;
    const GameState* state = sky::Find<GameState>();
    sight.playing =
        state != nullptr && state->GetState() == GameState::State::Playing && !character.HasDied();
    sight.feet = character.transform().position().XY();
    sight.drops = drops;
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr) return sight;
    sight.viewCentre = camera->transform().position().XY();
    sight.viewHalfHeight = camera->orthographicSize;
    const sky::Vector2 half{camera->orthographicSize * camera->aspect(), camera->orthographicSize};
    for (const HazardSighting& hazard : SightHazards(kScreenSearchHalfHeights)) {
        if (OnScreen(hazard.second, sight.viewCentre, half)) sight.hazards.push_back(hazard);
    }
    return sight;
}

const HumanPlayer::Sight* HumanPlayer::Recall() {
    // Frame times add up with rounding: a sight exactly a reaction old counts as seen.
    constexpr float kRounding = 1e-4f;
    while (!_sights.empty() && _sights.front().time <= _clock - kReactionSeconds + kRounding) {
        Sight& next = _sights.front();
        _hazards.Observe(_seen ? next.time - _seen->time : 0.0f, next.hazards);
        _seen = std::move(next);
        _sights.pop_front();
    }
    return _seen ? &*_seen : nullptr;
}

void HumanPlayer::Decide(const Sight& seen, int dropsNow) {
    const float lag = _clock - seen.time;
    // A person knows their own drops before seeing them land: each lifts by a block, where the
    // finger was.
    sky::Vector2 feet = seen.feet;
    if (const int since = dropsNow - seen.drops; since > 0) {
        feet = {_droppedAtX, seen.feet.y + _sizes.blockHeight * static_cast<float>(since)};
    }
    const bool behind = feet.y < seen.viewCentre.y - seen.viewHalfHeight + kLeftBehindMargin;
    const float rest = behind ? kLeftBehindRestSeconds : _person.restSeconds;
    const float firstDrop = _hand->holding() ? _hand->SecondsToNextRepeat() + kRepeatLatency
                                             : _hand->SecondsToPress(_nextGap) + kPressLatency;

    std::optional<Climb> best;
    std::optional<Climb> longest;
    for (float step : kSideSteps) {
        const Climb climb = Evaluate(_sizes.LeanedX(feet.x, step), feet, lag, firstDrop, rest);
        if (climb.restAt > 0 && !best) best = climb;
        if (!longest || climb.clearDrops > longest->clearDrops) longest = climb;
    }
    if (best) {
        Reach(best->x, best->clearDrops > 1);
    } else if (ClearOver(feet, lag, kStayClearSeconds)) {
        _hand->Release();
    } else if (longest && longest->clearDrops > 0) {
        Reach(longest->x, longest->clearDrops > 1);
    } else {
        _hand->Release();
    }
}

HumanPlayer::Climb HumanPlayer::Evaluate(float x, sky::Vector2 from, float lag, float firstDrop,
                                         float rest) const {
    Climb climb;
    climb.x = x;
    for (int i = 1; i <= kPlanDrops; ++i) {
        const sky::Vector2 feet{x, from.y + _sizes.blockHeight * static_cast<float>(i)};
        const float arrival =
            lag + firstDrop + DropTrigger::kRepeatInterval * static_cast<float>(i - 1);
        if (!ClearOver(feet, arrival, DropTrigger::kRepeatInterval)) break;
        climb.clearDrops = i;
        if (climb.restAt == 0 && ClearOver(feet, arrival, rest)) climb.restAt = i;
    }
    return climb;
}

bool HumanPlayer::ClearOver(sky::Vector2 feet, float start, float seconds) const {
    const OrientedBox body{feet + _sizes.bodyOffset, _sizes.bodyHalf, 0.0f};
    return _hazards.ClearOver(body, start, seconds, _person.margin, kJudgedMarginPerSecond);
}

void HumanPlayer::Reach(float worldX, bool mayHold) {
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr) return;
    // Where the finger comes down: a few pixels off, most often close to the aim.
    const auto aimAt = [this, camera](float x) {
        _aimX = x + kAimErrorPixels * (Uniform() + Uniform() - 1.0f) / camera->pixelsPerUnit();
        const sky::Vector3 p =
            camera->WorldToScreenPoint({_aimX, camera->transform().position().y, 0.0f});
        return sky::Vector2{p.x, p.y};
    };
    if (_hand->holding()) {
        if (std::fabs(worldX - _aimX) > kSlideThreshold) _hand->MoveTo(aimAt(worldX));
        return;
    }
    if (!_hand->CanPress(_nextGap)) return;
    const sky::Vector2 at = aimAt(worldX);
    _hand->Press(at, mayHold && Uniform() < _person.holdShare);
    _nextGap = HumanHand::kMinPressGap + _person.hesitation * Uniform();
}

float HumanPlayer::Uniform() {
    // From the generator's bits, so a seed plays the same on every standard library.
    return static_cast<float>(static_cast<double>(_random() >> 11) * 0x1.0p-53);
}

}  // namespace skystack
