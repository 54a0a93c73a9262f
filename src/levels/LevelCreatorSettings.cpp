/*
 * Turns level settings into JSON text and back through a single field list, so both directions use
 * the same keys. Parsing starts from a default record and bounds the segment count before a caller
 * sees the result.
 */
#include "levels/LevelCreatorSettings.h"

#include "platform/content/JsonRecord.h"
#include "platform/core/Log.h"

namespace skystack {

// These key strings are the stored format. After renaming one, older text would no longer match it
// and the field would quietly load as its default.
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
    // A count past the cap would build for ever; the level still plays, at the cap.
    if (settings.numberOfSegments > kMaxLevelSegments) {
        sky::Log::Warning("Level settings ask for " + std::to_string(settings.numberOfSegments) +
                          " segments; building " + std::to_string(kMaxLevelSegments));
        settings.numberOfSegments = kMaxLevelSegments;
    }
    return settings;
}

}  // namespace skystack
