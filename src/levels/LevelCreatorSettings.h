#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skystack {

/// The settings of one level, stored as compact JSON text in level data and under the
/// preferences key "level_creator_save". Defaults are those of a new record.
struct LevelCreatorSettings {
    /// Seed of the seeded random at the start of each build.
    int32_t seed = 0;
    /// Climb rate of the camera's target, world units per second.
    float cameraSpeed = 1.0f;
    /// Factor on the speed of the moving hazards.
    float sawSpeed = 1.0f;
    /// Ordinary segments in a random level; the finish segment comes on top.
    int32_t numberOfSegments = 5;
    /// Names of the segment data entries a random level may draw from.
    std::vector<std::string> segments;

    bool operator==(const LevelCreatorSettings&) const = default;
};

}  // namespace skystack
