/*
 * Reads a level's authored text on demand and keeps the player's progress for it in the
 * preferences, under keys built from the asset name. Nothing parsed is cached here, so each call
 * sees the current text. Best times pass the same test on the way in and on the way out, so a bad
 * stored value reads as no record.
 */
#include "levels/LevelData.h"

#include <cmath>
#include <sstream>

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
    // The text after the last comma is added even when it is empty: "a,,b" gives "a", "" and "b",
    // and text without a comma gives one entry.
    list.push_back(segments.substr(begin));
    return list;
}

bool LevelData::Completed() const { return sky::Preferences::GetInt(CompletedKey(), 0) == 1; }

void LevelData::SetCompleted(bool completed) {
    sky::Preferences::SetInt(CompletedKey(), completed ? 1 : 0);
}

namespace {
/// A run lasts a positive, ordinary number of seconds; anything else in the store was not put
/// there by a run and would show as a best no one can beat.
bool IsRunTime(float seconds) { return std::isnormal(seconds) && seconds > 0.0f; }

std::string Shown(float seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}
}  // namespace

float LevelData::FastestTime() const {
    const std::string key = FastestTimeKey();
    // A level without a record returns here silently; the default of 0 would otherwise fail the
    // check below and log a warning.
    if (!sky::Preferences::HasKey(key)) return 0.0f;
    const float stored = sky::Preferences::GetFloat(key, 0.0f);
    if (IsRunTime(stored)) return stored;
    sky::Log::Warning("Ignoring a best time that is no positive number of seconds: " + key + " " +
                      Shown(stored));
    return 0.0f;
}

void LevelData::SetFastestTime(float seconds) {
    // Refusing before the store is touched leaves an earlier best time in place. Zero, negative,
    // NaN, infinite and subnormal values are all refused.
    if (!IsRunTime(seconds)) {
        sky::Log::Warning("A best time is a positive number of seconds, not kept: " +
                          Shown(seconds));
        return;
    }
    sky::Preferences::SetFloat(FastestTimeKey(), seconds);
}

}  // namespace skystack
