#pragma once

#include <string>

#include "platform/core/DataAsset.h"

namespace skystack {

/// One segment template as the level creator sees it: its path, its category and its draw
/// weight. A shared data asset; the draw counters and window are written at run time and
/// never saved.
class LevelSegmentData : public sky::DataAsset {
    SKY_TYPE(LevelSegmentData)
  public:
    /// Category of a segment.
    enum class Types { STANDARD = 0, FINISH_LINE = 1, REWARD = 2 };

    /// Weight of this entry in one draw; 0 keeps it out. The last slot of a random level
    /// draws finish segments by rarity, the others draw the rest by rarity + 1.
    float GetChance(bool isLastSegment) const;
    /// The range of rarities; the draw clamps others into it.
    static constexpr float kMinRarity = 0.000001f;
    static constexpr float kMaxRarity = 1.0f;
    /// The authored rarity.
    float GetRarity() const { return _rarity; }
    /// Whether the authored rarity lies in its range (NaN does not).
    bool RarityInRange() const { return _rarity >= kMinRarity && _rarity <= kMaxRarity; }
    /// The authored category.
    Types GetType() const { return _type; }
    /// Counts one more pick.
    void Picked() { ++appearances; }
    /// Records this entry's window in the current draw.
    void SetChanceSettings(float chanceStart, float chanceEnd) {
        _chanceStart = chanceStart;
        _chanceEnd = chanceEnd;
    }
    /// Lower end of the window of the latest draw that included this entry.
    float GetChanceStart() const { return _chanceStart; }
    /// Upper end of that window.
    float GetChanceEnd() const { return _chanceEnd; }
    /// The name in lower case with every "(clone)" and then every "segment_" removed.
    std::string GetSegmentId() const;

    /// Path of the segment's template; level data lists segments by this string.
    std::string levelPath;
    /// Picks since the randomizer's last reset (run time only).
    int appearances = 0;

    /// For tests and tools that make entries in code.
    void SetAuthored(Types type, float rarity) {
        _type = type;
        _rarity = rarity;
    }

  private:
    Types _type = Types::STANDARD;
    float _rarity = 1.0f;
    float _chanceStart = 0.0f;
    float _chanceEnd = 0.0f;
};

}  // namespace skystack
