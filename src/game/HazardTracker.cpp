/*
 * Estimates each hazard's motion from successive sightings and tests whether a box stays clear of
 * where the hazards are heading. Observe has to run once per frame to keep _tracks current;
 * PredictAt extrapolates from those tracks without changing them, and ClearOver samples PredictAt
 * over a time span.
 */
#include "game/HazardTracker.h"

#include <cmath>

namespace skystack {

namespace {
// Takes the short way round: a turn from 350 to 10 degrees is a difference of -340, which becomes
// +20.
float WrapAngle(float radians) {
    while (radians > sky::kPi) radians -= 2.0f * sky::kPi;
    while (radians < -sky::kPi) radians += 2.0f * sky::kPi;
    return radians;
}
}  // namespace

float OrientedBox::HalfExtentAlong(sky::Vector2 axis) const {
    const sky::Vector2 u{std::cos(angleRadians), std::sin(angleRadians)};
    const sky::Vector2 v{-u.y, u.x};
    // With half size (2, 1) turned by 90 degrees, the extent along x is 1.
    return halfSize.x * std::fabs(sky::Vector2::Dot(u, axis)) +
           halfSize.y * std::fabs(sky::Vector2::Dot(v, axis));
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    const sky::Vector2 d = other.centre - centre;
    // Two rectangles are apart exactly when a side direction of either one separates them, so
    // these four axes suffice. Boxes that just touch count as overlapping.
    const float angles[4] = {angleRadians, angleRadians + sky::kPi / 2, other.angleRadians,
                             other.angleRadians + sky::kPi / 2};
    for (float angle : angles) {
        const sky::Vector2 axis{std::cos(angle), std::sin(angle)};
        if (std::fabs(sky::Vector2::Dot(d, axis)) >
            HalfExtentAlong(axis) + other.HalfExtentAlong(axis))
            return false;
    }
    return true;
}

void HazardTracker::Observe(float deltaSeconds,
                            const std::vector<std::pair<const void*, OrientedBox>>& sightings) {
    std::unordered_map<const void*, Track> next;
    for (const auto& [id, box] : sightings) {
        Track track;
        track.box = box;
        // A new id, or a frame without elapsed time, starts the track over.
        if (auto it = _tracks.find(id); it != _tracks.end() && deltaSeconds > 0.0f) {
            const Track& last = it->second;
            track.velocity = (box.centre - last.box.centre) / deltaSeconds;
            track.frameSeconds = deltaSeconds;
            track.angularVelocity =
                WrapAngle(box.angleRadians - last.box.angleRadians) / deltaSeconds;
            // Acceleration needs two measured velocities, so it first appears at the third
            // sighting.
            if (last.sightings > 1)
                track.acceleration = (track.velocity - last.velocity) / deltaSeconds;
            track.sightings = last.sightings + 1;
        } else {
            track.sightings = 1;
        }
        next.emplace(id, track);
    }
    // Hazards not sighted this frame are dropped here.
    _tracks.swap(next);
}

std::vector<OrientedBox> HazardTracker::PredictAt(float seconds, float margin) const {
    std::vector<OrientedBox> boxes;
    boxes.reserve(_tracks.size());
    for (const auto& [id, track] : _tracks) {
        OrientedBox box = track.box;
        // The measured speed is half a frame old; bring it up to now before looking ahead.
        const sky::Vector2 velocity =
            track.velocity + track.acceleration * (0.5f * track.frameSeconds);
        // With velocity 2, acceleration 4 and a 0.1 s frame, the speed now is 2.2, and 0.5 s ahead
        // the box has moved 1.1 + 0.5 = 1.6.
        box.centre += velocity * seconds + track.acceleration * (0.5f * seconds * seconds);
        box.angleRadians += track.angularVelocity * seconds;
        box.halfSize += sky::Vector2{margin, margin};
        boxes.push_back(box);
    }
    return boxes;
}

bool HazardTracker::ClearOver(const OrientedBox& body, float start, float seconds, float margin,
                              float marginPerSecond) const {
    // The small allowance keeps rounding from skipping the last sample. The body stays in place
    // throughout.
    for (float t = start; t <= start + seconds + 1e-4f; t += 0.05f) {
        for (const OrientedBox& hazard : PredictAt(t, margin + marginPerSecond * t)) {
            if (hazard.Overlaps(body)) return false;
        }
    }
    return true;
}

}  // namespace skystack
