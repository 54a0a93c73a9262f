#pragma once

#include "platform/core/Math.h"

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

}  // namespace skystack
