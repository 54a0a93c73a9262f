#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/core/WatchedPosition.h"

namespace sky {
class Component;
}

namespace skystack {

/// Whether a point is so far above or below the main camera's view that nothing in play can
/// meet it: hazards there skip writing their pose. Their motion is a function of their own
/// clock, which keeps running, so the first frame back in range puts them exactly where they
/// would have been. False when there is no main camera.
bool FarFromView(const sky::Vector3& point);

/// How far a point is above or below the main camera's view centre, in half view heights; 0
/// when there is no main camera.
float HalfHeightsFromView(const sky::Vector3& point);

/// Puts the frame hook of an active and enabled `component` to sleep while `point` is far from
/// the view (as it must be now; the point must not move meanwhile): the component is woken,
/// keeping its place among the frame hooks, just before the frame hooks of the first frame that
/// finds the point no longer far. Should the main camera move while the frame hooks run, the
/// sleepers they have not come to yet are woken, to look for themselves. So far objects cost
/// nothing per frame, and each object's own hook still makes every decision it made before.
void SleepWhileFar(sky::Component& component, const sky::Vector3& point);
/// Wakes `component` now if it sleeps while far, put to sleep with `point`; nothing otherwise.
/// Also what a component that may sleep calls when it is disabled.
void WakeFromFar(sky::Component& component, const sky::Vector3& point);

/// What a component that sleeps while far keeps: where it went to sleep, and its object's
/// position between moves. Moving the object wakes the component.
class FarSleep {
  public:
    /// From the component's OnEnable.
    void Watch(sky::Component& component);
    /// From its OnDisable: wakes it too.
    void Unwatch();
    /// Its object's world position, read again only after it moved.
    sky::Vector3 Position() const;
    /// From its frame hook: puts it to sleep while `point` is far (see SleepWhileFar); true if
    /// it now sleeps.
    bool SleepIfFar(const sky::Vector3& point);
    /// Wakes it now if it sleeps.
    void Wake();

  private:
    sky::Component* _component = nullptr;
    std::optional<sky::Vector3> _sleptAt;
    sky::WatchedPosition _position;
};

}  // namespace skystack
