#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace sky {

/// A named state of an animator: the clip it plays.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    /// Multiplies the animator's speed in this state.
    float speed = 1.0f;
    /// The state to go to when a clip that does not loop ends; empty holds the last frame.
    std::string next;

    static void DescribeFields(FieldList<AnimatorState>& fields);
};

/// Moves the animator from state `from` (empty: from any state) to state `to` when the
/// trigger named `trigger` is set.
struct AnimatorTransition {
    std::string trigger;
    std::string from;
    std::string to;

    static void DescribeFields(FieldList<AnimatorTransition>& fields);
};

/// Plays named states (clips) on its object and the objects below it, and moves between them
/// on triggers or by name. Each time it becomes active and enabled it starts over in its
/// default state with no trigger set. It advances once per frame, after the frame hooks and
/// routines (in its late-frame hook), by the scaled frame time times speed.
class Animator : public Component {
    SKY_TYPE(Animator)
  public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// The state it starts in; empty means the first state.
    std::string defaultState;
    /// Playback speed: 0 holds the current frame, 2 plays twice as fast.
    float speed = 1.0f;

    /// Sets a trigger. At the next advance the first transition that takes it from the current
    /// state fires (one transition per advance) and the trigger is used up; a trigger no
    /// transition takes stays set until ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    /// Switches to the state `name` now, from its start, and writes its first frame. False
    /// (with a warning) when there is no such state.
    bool Play(std::string_view name);
    /// The current state's name; empty before the animator first runs or without states.
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    /// Seconds into the current state's clip (its current pass, for a looping clip).
    float stateTime() const { return _player.time(); }
    /// A clip that does not loop has reached its end and holds its last frame.
    bool stateFinished() const { return _player.finished(); }

  protected:
    void OnEnable() override;
    void OnLateFrame() override;

  private:
    const AnimatorState* FindState(std::string_view name) const;
    void Enter(size_t index);
    /// Fires the first transition a set trigger allows; true when one fired.
    bool FireTrigger();

    ClipPlayer _player;
    std::vector<std::string> _triggers;
    size_t _current = 0;
    bool _hasState = false;
};

}  // namespace sky
