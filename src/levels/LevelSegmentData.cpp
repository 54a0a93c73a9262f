#include "levels/LevelSegmentData.h"

// Registration and asset references need the full object model.
#include <algorithm>
#include <cctype>

#include "levels/EraseAll.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelSegmentData) {
    fields.Field("levelPath", &LevelSegmentData::levelPath);
    fields.Enum("_type", &LevelSegmentData::_type,
                {{"STANDARD", Types::STANDARD},
                 {"FINISH_LINE", Types::FINISH_LINE},
                 {"REWARD", Types::REWARD}});
    fields.Field("_rarity", &LevelSegmentData::_rarity);
}

float LevelSegmentData::GetChance(bool isLastSegment) const {
    // Rarities outside the authored range would give empty or reversed windows that hide
    // other entries of the draw.
    const float rarity = std::clamp(_rarity, kMinRarity, kMaxRarity);
    const bool isFinish = _type == Types::FINISH_LINE;
    if (isLastSegment) return isFinish ? rarity : 0.0f;
    return isFinish ? 0.0f : rarity + 1.0f;
}

std::string LevelSegmentData::GetSegmentId() const {
    std::string id = assetName;
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EraseAll(id, "(clone)");
    EraseAll(id, "segment_");
    return id;
}

}  // namespace skystack
