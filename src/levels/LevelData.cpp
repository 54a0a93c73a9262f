#include "levels/LevelData.h"

// Registration needs the full object model.
#include "platform/content/Preferences.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelData) {
    fields.Field("segments", &LevelData::segments);
    fields.Field("settings", &LevelData::settings);
}

std::optional<LevelCreatorSettings> LevelData::Settings() const {
    std::optional<LevelCreatorSettings> parsed = LevelCreatorSettings::FromJson(settings);
    if (!parsed) sky::Log::Warning("Unable to parse the settings of level " + assetName);
    return parsed;
}

std::vector<std::string> LevelData::GetSegmentsList() const {
    std::vector<std::string> list;
    size_t begin = 0;
    for (size_t comma = segments.find(','); comma != std::string::npos;
         comma = segments.find(',', begin)) {
        list.push_back(segments.substr(begin, comma - begin));
        begin = comma + 1;
    }
    list.push_back(segments.substr(begin));
    return list;
}

bool LevelData::Completed() const { return sky::Preferences::GetInt(CompletedKey(), 0) == 1; }

void LevelData::SetCompleted(bool completed) {
    sky::Preferences::SetInt(CompletedKey(), completed ? 1 : 0);
}

float LevelData::FastestTime() const { return sky::Preferences::GetFloat(FastestTimeKey(), 0.0f); }

void LevelData::SetFastestTime(float seconds) {
    sky::Preferences::SetFloat(FastestTimeKey(), seconds);
}

}  // namespace skystack
