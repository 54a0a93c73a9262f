#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace skystack {

/// Most segments one level is built from: far above any authored level, low enough that a
/// level of that size is built in moments.
inline constexpr int32_t kMaxLevelSegments = 10000;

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

    /// Compact settings JSON, keys in field order.
    std::string ToJson() const;
    /// Parses settings JSON; missing keys keep their defaults. None when the text does not
    /// parse as a JSON object of these fields. A numberOfSegments above kMaxLevelSegments is
    /// lowered to it, with a warning.
    static std::optional<LevelCreatorSettings> FromJson(std::string_view json);
    /// The field list the JSON record serializer walks.
    static void DescribeFields(sky::FieldList<LevelCreatorSettings>& fields);
};

}  // namespace skystack
