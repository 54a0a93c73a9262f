#include "levels/LevelCreatorSettings.h"

#include "platform/content/JsonRecord.h"

namespace skystack {

void LevelCreatorSettings::DescribeFields(sky::FieldList<LevelCreatorSettings>& fields) {
    fields.Field("seed", &LevelCreatorSettings::seed);
    fields.Field("cameraSpeed", &LevelCreatorSettings::cameraSpeed);
    fields.Field("sawSpeed", &LevelCreatorSettings::sawSpeed);
    fields.Field("numberOfSegments", &LevelCreatorSettings::numberOfSegments);
    fields.Field("segments", &LevelCreatorSettings::segments);
}

std::string LevelCreatorSettings::ToJson() const { return sky::JsonRecord::ToJson(*this); }

std::optional<LevelCreatorSettings> LevelCreatorSettings::FromJson(std::string_view json) {
    LevelCreatorSettings settings;
    if (!sky::JsonRecord::FromJson(json, settings)) return std::nullopt;
    return settings;
}

}  // namespace skystack
