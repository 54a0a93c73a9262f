#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelSegmentData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace skystack {

/// An ordered list of segment data entries: everything a level creator can place, or a
/// filtered copy made at run time that refers to the same entries.
class SegmentCollection : public sky::DataAsset {
    SKY_TYPE(SegmentCollection)
  public:
    /// Entries in authored order; an entry reads none when its asset did not resolve.
    using Entries = std::vector<sky::Ref<LevelSegmentData>>;

    /// The ordered entry list itself.
    const Entries& GetSegments() const { return _levels; }
    /// Replaces the entry list.
    void SetSegments(Entries segments) { _levels = std::move(segments); }
    /// Appends one entry.
    void AddSegment(LevelSegmentData& segment) { _levels.emplace_back(&segment); }
    /// The first entry whose levelPath equals `levelPath` exactly; nullptr when none does.
    LevelSegmentData* GetSegmentFromLevelPath(std::string_view levelPath) const;
    /// Whether some entry has this levelPath.
    bool HasSegment(std::string_view levelPath) const {
        return GetSegmentFromLevelPath(levelPath) != nullptr;
    }
    /// A new collection, owned by the caller, of the entries whose names are in `filter`,
    /// in this collection's order.
    std::unique_ptr<SegmentCollection> GetFilteredCollection(
        const std::vector<std::string>& filter) const;

  private:
    Entries _levels;
};

}  // namespace skystack
