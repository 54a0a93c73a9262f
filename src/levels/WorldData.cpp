/*
 * Answers questions about a world by walking its ordered level list on each call. Levels are
 * matched by object identity, and the totals skip unresolved entries.
 */
#include "levels/WorldData.h"

// Registration and asset references need the full object model.
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(WorldData) { fields.Field("_levels", &WorldData::_levels); }

float WorldData::GetProgress() const {
    if (_levels.empty()) return 0.0f;
    int completed = 0;
    for (const auto& level : _levels) {
        if (level && level->Completed()) ++completed;
    }
    // Unresolved entries still count in the divisor: 4 entries with 2 completed and 1 unresolved
    // give 2 * 0.25 = 0.5.
    return static_cast<float>(completed) * (1.0f / static_cast<float>(_levels.size()));
}

LevelData* WorldData::GetLevelAfter(const LevelData* level) const {
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < _levels.size(); ++i) {
        if (level != nullptr && _levels[i].Get() == level) return _levels[i + 1].Get();
    }
    return nullptr;
}

bool WorldData::ContainsLevel(const LevelData* level) const {
    if (level == nullptr) return false;
    for (const auto& entry : _levels) {
        if (entry.Get() == level) return true;
    }
    return false;
}

float WorldData::GetAccTime() const {
    float total = 0.0f;
    for (const auto& level : _levels) {
        if (level) total += level->FastestTime();
    }
    return total;
}

}  // namespace skystack
