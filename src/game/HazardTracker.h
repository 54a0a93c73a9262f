#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace skystack {

/// A rotated rectangle in the world.
struct OrientedBox {
    sky::Vector2 centre;
    sky::Vector2 halfSize;
    float angleRadians = 0.0f;

    bool Overlaps(const OrientedBox& other) const;
    /// Half the box's extent along the unit `axis`.
    float HalfExtentAlong(sky::Vector2 axis) const;
};

/// Watches the killing parts as a player's eye would (where each one is, frame after frame)
/// and predicts where each will be a moment later from its observed speed, acceleration and
/// turning rate.
class HazardTracker {
  public:
    /// Takes this frame's sightings; `id` tells the same hazard apart between frames.
    void Observe(float deltaSeconds,
                 const std::vector<std::pair<const void*, OrientedBox>>& sightings);
    /// Every hazard's box `seconds` from now, grown by `margin` world units.
    std::vector<OrientedBox> PredictAt(float seconds, float margin) const;
    /// Whether `body` keeps clear of every hazard from `start` to `start + seconds` from now,
    /// looked at every 0.05 s; predictions grow less certain further ahead, so each hazard is
    /// grown by `margin + marginPerSecond * t` at `t` seconds from now.
    bool ClearOver(const OrientedBox& body, float start, float seconds, float margin,
                   float marginPerSecond) const;

  private:
    struct Track {
        OrientedBox box;
        /// Over the last frame, so it describes the middle of that frame.
        sky::Vector2 velocity;
        sky::Vector2 acceleration;
        float frameSeconds = 0.0f;
        float angularVelocity = 0.0f;
        int sightings = 0;
    };
    std::unordered_map<const void*, Track> _tracks;
};

}  // namespace skystack
