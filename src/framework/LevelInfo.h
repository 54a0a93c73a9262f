#pragma once

#include <string>

#include "platform/core/Fields.h"

namespace skystack {

/// Names the scene a SceneLoader loads; authored inside the loader.
struct LevelInfo {
    /// The scene's name, as the scene manager knows it.
    std::string name = "none";

    /// False for an empty name and for the placeholder "none".
    bool IsValidLevel() const { return !name.empty() && name != "none"; }

    static void DescribeFields(sky::FieldList<LevelInfo>& fields) {
        fields.Field("name", &LevelInfo::name);
    }
};

}  // namespace skystack
