#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "game/HazardSightings.h"
#include "game/HazardTracker.h"
#include "game/HumanHand.h"
#include "game/PlayerSizes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {
class ScriptedInput;
}

namespace skystack {

class Character;

/// A built-in player held to what a person can do: it sees only what is on the screen, and
/// only as it was a reaction time ago; it taps a few times a second or holds (the game's own
/// hold repeat then drops the blocks), and its aim is off by a few pixels. It plays as a
/// careful person does: it climbs when it sees a clear way up to a safe spot, waits while
/// where it stands is safe, and climbs anyway when the view is about to leave it behind.
class HumanPlayer : public sky::Component {
    SKY_TYPE(HumanPlayer)
  public:
    /// What a person takes in to react to a change: the player acts on the screen as it was
    /// this long ago.
    static constexpr float kReactionSeconds = 0.25f;

    /// The script the run's input module reads (it must outlive the component), and the seed
    /// of this player's own random, apart from the game's.
    void Configure(sky::ScriptedInput& script, uint64_t seed);
    /// The seed of the player that --rng-seed `rngSeed` asks for: its own stream, so that
    /// the player's draws never shift the game's.
    static uint64_t SeedFor(uint64_t rngSeed);

  protected:
    void OnFrame() override;

  private:
    /// The screen in one frame, as far as the player can take it in.
    struct Sight {
        float time = 0.0f;
        bool playing = false;
        sky::Vector2 feet{};
        sky::Vector2 viewCentre{};
        float viewHalfHeight = 0.0f;
        /// Blocks the player had dropped by then.
        int drops = 0;
        std::vector<HazardSighting> hazards;
    };
    /// What sets one person apart from the next, drawn once from the seed.
    struct Person {
        /// How long a spot must stay clear to stop there, seconds.
        float restSeconds = 0.0f;
        /// How far off predicted hazards are kept, world units.
        float margin = 0.0f;
        /// Up to how much longer than the shortest gap a tap follows the last, seconds.
        float hesitation = 0.0f;
        /// The share of climbs this person holds rather than taps.
        float holdShare = 1.0f;
    };
    struct Climb {
        float x = 0.0f;
        /// Drops in a row whose every stop is clear.
        int clearDrops = 0;
        /// The first of them that stays clear long enough to stop on; 0 for none.
        int restAt = 0;
    };

    /// Notes where the blocks dropped since the last frame went, from the finger's place.
    void FeelOwnDrops(int drops);
    Sight Look(const Character& character, int drops) const;
    /// Takes in the sights old enough to have been reacted to; the newest of them.
    const Sight* Recall();
    void Decide(const Sight& seen, int dropsNow);
    Climb Evaluate(float x, sky::Vector2 from, float lag, float firstDrop, float rest) const;
    bool ClearOver(sky::Vector2 feet, float start, float seconds) const;
    /// Presses, or slides the held finger, towards `worldX`, with the aim's error; a fresh
    /// press where `mayHold` is held as often as this person holds.
    void Reach(float worldX, bool mayHold);
    float Uniform();

    std::unique_ptr<HumanHand> _hand;
    std::mt19937_64 _random;
    Person _person;
    PlayerSizes _sizes;
    HazardTracker _hazards;
    std::deque<Sight> _sights;
    std::optional<Sight> _seen;
    float _clock = 0.0f;
    /// The gap this player leaves before its next fresh press (a person's tapping varies).
    float _nextGap = HumanHand::kMinPressGap;
    /// Where the finger was last aimed, world x.
    float _aimX = 0.0f;
    /// Where the finger is in this frame and where the last own drop went, world x.
    float _fingerX = 0.0f;
    float _droppedAtX = 0.0f;
    int _drops = 0;
};

}  // namespace skystack
