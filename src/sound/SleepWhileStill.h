#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace sky {
class Component;
class Rigidbody2D;
class SceneObject;
}  // namespace sky

namespace skystack {

/// Lets a component whose frame hook only turns a body's speed into sound values sleep while
/// that speed reads 0 and must stay 0. A kinematic body's speed is measured at each physics step
/// from how far it was moved since the step before, so once a step has found it still and it has
/// not moved since, every later step finds it still too, until it moves: moving its object or a
/// parent wakes the component, which then writes just what it would have. Bodies that are not
/// kinematic keep it awake; so must code that sets a kinematic body's speed directly.
class SleepWhileStill final : private sky::TransformWatcher {
  public:
    SleepWhileStill() = default;
    SleepWhileStill(const SleepWhileStill&) = delete;
    SleepWhileStill& operator=(const SleepWhileStill&) = delete;
    ~SleepWhileStill() { Unfollow(); }

    /// From `owner`'s OnEnable: it follows `body` (none: its speed reads 0 for good).
    void Follow(sky::Component& owner, sky::Rigidbody2D* body);
    /// From its OnDisable, which forgets the sleep too.
    void Unfollow();
    /// From its frame hook, once it has written the values for `ratio`, the body's speed as a
    /// share of full scale: sleeps while that stays 0.
    void SleepIfStill(float ratio);

  private:
    void WorldPoseChanged() override;

    sky::Component* _owner = nullptr;
    sky::Ref<const sky::Rigidbody2D> _body;
    sky::Ref<sky::SceneObject> _watched;
    uint64_t _movedInStep = 0;  // Time::physicsStepCount() at the body's last move
};

}  // namespace skystack
