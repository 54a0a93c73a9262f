/*
 * Looks up level segments by path and copies out subsets by asset name. Both are linear walks over
 * the one registered list that step over unresolved entries.
 */
#include "levels/SegmentCollection.h"

// Registration and asset references need the full object model.
#include <algorithm>

#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(SegmentCollection) { fields.Field("_levels", &SegmentCollection::_levels); }

LevelSegmentData* SegmentCollection::GetSegmentFromLevelPath(std::string_view levelPath) const {
    for (const auto& entry : _levels) {
        if (entry && entry->levelPath == levelPath) return entry.Get();
    }
    return nullptr;
}

std::unique_ptr<SegmentCollection> SegmentCollection::GetFilteredCollection(
    const std::vector<std::string>& filter) const {
    auto filtered = std::make_unique<SegmentCollection>();
    filtered->assetName = assetName + " (filtered)";
    for (const auto& entry : _levels) {
        if (!entry) continue;
        // Matches assetName, not the levelPath used by the lookup above. A name given twice in the
        // filter still adds its entry once, and names that match nothing are ignored.
        if (std::find(filter.begin(), filter.end(), entry->assetName) != filter.end()) {
            filtered->_levels.push_back(entry);
        }
    }
    return filtered;
}

}  // namespace skystack
