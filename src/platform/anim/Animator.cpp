/*
 * Runs a state machine over clips, with one ClipPlayer playing the clip of the current state.
 * OnEnable enters the starting state; each late frame then lets one trigger change the state,
 * advances the clip, and follows `next` if the clip has just ended. State changes go through
 * Enter, which restarts the player and writes the first frame at once. The current state is kept
 * as an index into the public `states` list, hence the range checks before it is used.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace sky {

void AnimatorState::DescribeFields(FieldList<AnimatorState>& fields) {
    fields.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("next", &AnimatorState::next);
}

void AnimatorTransition::DescribeFields(FieldList<AnimatorTransition>& fields) {
    fields.Field("trigger", &AnimatorTransition::trigger)
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to);
}

SKY_DEFINE_TYPE(Animator) {
    fields.Field("states", &Animator::states)
        .Field("transitions", &Animator::transitions)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed);
}

namespace {
const std::string kNoState;
}  // namespace

const std::string& Animator::currentState() const {
    return _hasState && _current < states.size() ? states[_current].name : kNoState;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

void Animator::Enter(size_t index) {
    _current = index;
    _hasState = true;
    _player.Start(states[index].clip, sceneObject(), "the animator on " + sceneObject().Path());
}

bool Animator::Play(std::string_view name) {
    const AnimatorState* state = FindState(name);
    if (state == nullptr) {
        Log::Warning("ANIM: the animator on " + sceneObject().Path() + " has no state \"" +
                     std::string(name) + "\"");
        return false;
    }
    Enter(static_cast<size_t>(state - states.data()));
    return true;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger is set or not, never counted: setting it twice before an advance fires one
    // transition.
    if (!IsTriggerSet(name)) _triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(_triggers, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

void Animator::OnEnable() {
    _triggers.clear();
    _hasState = false;
    if (states.empty()) return;
    if (defaultState.empty()) {
        Enter(0);
    } else if (!Play(defaultState)) {
        Enter(0);
    }
}

bool Animator::FireTrigger() {
    const std::string& current = currentState();
    // Triggers are tried in the order they were set, and transitions in list order within each.
    // With "jump" set before "hit", a jump transition open from the current state wins even if a
    // hit transition is listed first.
    for (auto trigger = _triggers.begin(); trigger != _triggers.end(); ++trigger) {
        for (const AnimatorTransition& transition : transitions) {
            if (transition.trigger != *trigger ||
                (!transition.from.empty() && transition.from != current)) {
                continue;
            }
            const std::string to = transition.to;
            _triggers.erase(trigger);
            return Play(to);
        }
    }
    return false;
}

void Animator::OnLateFrame() {
    if (!_hasState || _current >= states.size()) return;
    // Comes before `state` is taken, since it can change _current. It runs at speed 0 too, so a
    // held animator still switches states.
    FireTrigger();
    const AnimatorState& state = states[_current];
    const bool wasFinished = _player.finished();
    const float overflow = _player.Advance(state.clip, Time::deltaTime() * speed * state.speed);
    // Only the advance that reaches the end gets here, so a missing `next` does not warn again on
    // each frame the last one is held.
    if (!wasFinished && _player.finished() && !state.next.empty()) {
        const AnimatorState* next = FindState(state.next);
        if (next == nullptr) {
            Log::Warning("ANIM: the animator on " + sceneObject().Path() + " has no state \"" +
                         state.next + "\" to follow \"" + state.name + "\"");
            return;
        }
        Enter(static_cast<size_t>(next - states.data()));
        // Hands on the time past the end: from 0.75 s into a 1 s clip, an advance of 0.5 leaves
        // 0.25, and a longer next clip then stands at 0.25.
        _player.Advance(states[_current].clip, overflow);
    }
}

}  // namespace sky
