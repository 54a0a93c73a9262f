#pragma once

#include <optional>

#include "game/HazardTracker.h"
#include "game/PlayerSizes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {
class ScriptedInput;
}

namespace skystack {

class Character;

/// The built-in player. It looks only at what a person sees (the character, the killing
/// parts and where they move, the camera) and drops blocks with taps through the same input
/// a person's presses use: it climbs while the way up is clear, leans the tower aside to
/// dodge, and waits where it stands while that is safe.
class AutoPlayer : public sky::Component {
    SKY_TYPE(AutoPlayer)
  public:
    /// The script the run's input module reads; it must outlive the component.
    void Configure(sky::ScriptedInput& script) { _script = &script; }

  protected:
    void OnFrame() override;

  private:
    struct Plan {
        float x = 0.0f;
        int safeDrops = 0;
        bool reachesRest = false;
    };

    void ObserveHazards();
    std::optional<float> ChooseDropX(const Character& character) const;
    Plan Evaluate(float x, sky::Vector2 from, float restSeconds) const;
    /// Whether the character standing at `feet` is clear of every hazard from `start` for
    /// `seconds` of predicted motion.
    bool ClearOver(sky::Vector2 feet, float start, float seconds) const;
    void Tap(float worldX);

    sky::ScriptedInput* _script = nullptr;
    HazardTracker _hazards;
    PlayerSizes _sizes;
    bool _tappedLastFrame = false;
};

}  // namespace skystack
