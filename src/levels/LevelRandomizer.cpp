/*
 * Picks segments by laying the weights of the eligible entries end to end and seeing where one
 * seeded draw lands. The windows and pick counts are written into the shared entries themselves,
 * so they are valid only until the next draw or reset.
 */
#include "levels/LevelRandomizer.h"

#include "levels/SeededRandom.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelRandomizer) {}

void LevelRandomizer::ResetAppearances() {
    if (!_segments) return;
    for (const auto& entry : _segments->GetSegments()) {
        if (entry) entry->appearances = 0;
    }
}

LevelSegmentData* LevelRandomizer::GetNextSegment(bool isLastSegment) {
    return GetRndSegmentByChance(_segments.Get(), isLastSegment);
}

LevelSegmentData* LevelRandomizer::GetRndSegmentByChance(const SegmentCollection* collection,
                                                         bool isLastSegment) {
    std::vector<LevelSegmentData*> candidates;
    float total = 0.0f;
    if (collection != nullptr) {
        for (const auto& ref : collection->GetSegments()) {
            LevelSegmentData* entry = ref.Get();
            if (entry == nullptr) continue;
            const float weight = entry->GetChance(isLastSegment);
            // A skipped entry keeps the window of an earlier draw; that does no harm because only
            // candidates are searched.
            if (weight == 0.0f) continue;
            const float start = total;
            total += weight;
            // Rarities 1 and 0.5 in an ordinary slot weigh 2 and 1.5, giving windows 0 to 2 and 2
            // to 3.5; a draw of 3 picks the second.
            entry->SetChanceSettings(start, total);
            candidates.push_back(entry);
        }
    }
    // Drawn even with no candidates: every call moves the seeded sequence by one draw.
    const float r = SeededRandom::Range(0.0f, total);
    LevelSegmentData* picked = PickByWindow(candidates, r);
    if (picked != nullptr) picked->Picked();
    return picked;
}

LevelSegmentData* LevelRandomizer::PickByWindow(const std::vector<LevelSegmentData*>& candidates,
                                                float r) {
    for (LevelSegmentData* entry : candidates) {
        if (entry->GetChanceStart() <= r && r <= entry->GetChanceEnd()) return entry;
    }
    return nullptr;
}

}  // namespace skystack
