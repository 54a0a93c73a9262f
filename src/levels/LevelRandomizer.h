#pragma once

#include <vector>

#include "levels/LevelSegmentData.h"
#include "levels/SegmentCollection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

/// Draws the segments of a random level by weighted chance from the shared seeded random,
/// so the same seed and collection give the same picks.
class LevelRandomizer : public sky::Component {
    SKY_TYPE(LevelRandomizer)
  public:
    /// The collection to draw from; not owned (the level creator keeps it alive).
    void SetSegments(SegmentCollection* segments) { _segments = segments; }
    /// Sets every entry's appearances in the current collection to 0.
    void ResetAppearances();
    /// One weighted draw for an ordinary slot or the last slot; nullptr when nothing fits.
    virtual LevelSegmentData* GetNextSegment(bool isLastSegment);
    /// The first candidate whose window holds `r`, both ends included, so a value on the
    /// boundary of two windows goes to the earlier entry; nullptr when none holds it.
    static LevelSegmentData* PickByWindow(const std::vector<LevelSegmentData*>& candidates,
                                          float r);

  protected:
    /// The weighted draw: windows end to end in collection order, one seeded draw in any
    /// case, a boundary value going to the earlier entry.
    LevelSegmentData* GetRndSegmentByChance(const SegmentCollection* collection,
                                            bool isLastSegment);

  private:
    sky::Ref<SegmentCollection> _segments;
};

}  // namespace skystack
