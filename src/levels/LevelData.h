#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/LevelCreatorSettings.h"
#include "platform/core/DataAsset.h"

namespace skystack {

/// One authored level: its segment paths and its settings text. Its name keys its stored
/// completion and fastest time in the preferences.
class LevelData : public sky::DataAsset {
    SKY_TYPE(LevelData)
  public:
    /// Segment paths separated by commas, bottom first; each must be a levelPath of the
    /// creator's segment collection.
    std::string segments;
    /// The level's settings as settings JSON.
    std::string settings;

    /// A new record parsed from `settings` on every call; none (after a warning naming the
    /// level) when the text does not parse. Missing keys keep their defaults.
    std::optional<LevelCreatorSettings> Settings() const;
    /// `segments` split at every comma: not trimmed, empty entries kept.
    std::vector<std::string> GetSegmentsList() const;

    /// True only when the stored value is exactly 1.
    bool Completed() const;
    /// Stores 1 or 0.
    void SetCompleted(bool completed);
    /// The stored fastest time in seconds; 0 when none was recorded or the stored value is no
    /// positive, normal number (a warning then).
    float FastestTime() const;
    /// Stores `seconds` unchanged; the caller decides whether it is faster. A time that is no
    /// positive, normal number is refused with a warning.
    void SetFastestTime(float seconds);

    /// "levels_completed__" followed by the level's name.
    std::string CompletedKey() const { return "levels_completed__" + assetName; }
    /// "levels_time__" followed by the level's name.
    std::string FastestTimeKey() const { return "levels_time__" + assetName; }
};

}  // namespace skystack
