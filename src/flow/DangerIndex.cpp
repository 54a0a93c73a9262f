/*
 * Keeps the dangers in a map sorted by height that is repaired only when asked. A pose change
 * merely flags an Entry and queues it; Between files the queued entries afresh and then walks the
 * band. `entries` owns each Entry, while `byHeight` and `stale` hold plain pointers to it, so
 * Remove has to clear those before the Entry is freed.
 */
#include "flow/DangerIndex.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "flow/Danger.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/SceneObject.h"

namespace skystack {

namespace {

struct Heights;

/// One danger: its height as last read, and whether its pose changed since.
struct Entry final : sky::TransformWatcher {
    Entry(Heights& owner, Danger& d, uint64_t order) : heights(owner), danger(d), serial(order) {}
    void WorldPoseChanged() override;

    Heights& heights;
    Danger& danger;
    uint64_t serial;
    // True exactly while the entry waits in Heights::stale. It starts true because Add queues the
    // new entry itself, to have its first height read.
    bool stale = true;
    // Valid only while `placed` is true. Multimap iterators survive changes to other elements, so
    // it can be kept for a direct erase.
    std::multimap<float, Entry*>::iterator at;
    bool placed = false;
};

struct Heights {
    std::unordered_map<const Danger*, std::unique_ptr<Entry>> entries;
    std::multimap<float, Entry*> byHeight;
    std::vector<Entry*> stale;
    uint64_t nextSerial = 0;

    void Refresh() {
        for (Entry* entry : stale) {
            if (entry->placed) byHeight.erase(entry->at);
            entry->at = byHeight.emplace(entry->danger.transform().position().y, entry);
            entry->placed = true;
            entry->stale = false;
        }
        stale.clear();
    }
};

void Entry::WorldPoseChanged() {
    // Many moves between two queries queue the entry just once, which lets Refresh and Remove
    // count on a single pointer.
    if (stale) return;
    stale = true;
    heights.stale.push_back(this);
}

sky::EngineLocal<Heights> g_heights;

}  // namespace

void DangerIndex::Add(Danger& danger) {
    Heights& heights = g_heights.Get();
    auto [it, added] = heights.entries.try_emplace(&danger);
    if (!added) return;
    it->second = std::make_unique<Entry>(heights, danger, heights.nextSerial++);
    heights.stale.push_back(it->second.get());
    danger.transform().Watch(*it->second);
}

void DangerIndex::Remove(Danger& danger) {
    Heights& heights = g_heights.Get();
    const auto it = heights.entries.find(&danger);
    if (it == heights.entries.end()) return;
    Entry* entry = it->second.get();
    danger.transform().Unwatch(*entry);
    // An entry can be both placed and stale, when it moved after its last filing, so both
    // containers are checked.
    if (entry->placed) heights.byHeight.erase(entry->at);
    if (entry->stale) std::erase(heights.stale, entry);
    heights.entries.erase(it);
}

std::vector<Danger*> DangerIndex::Between(float bottom, float top) {
    Heights& heights = g_heights.Get();
    heights.Refresh();
    std::vector<const Entry*> found;
    for (auto it = heights.byHeight.lower_bound(bottom);
         it != heights.byHeight.end() && it->first <= top; ++it) {
        found.push_back(it->second);
    }
    // The walk yields height order; sorting by serial restores the order of enabling. A danger
    // that is disabled and enabled again gets a new serial and moves to the end.
    std::sort(found.begin(), found.end(),
              [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
    std::vector<Danger*> dangers;
    dangers.reserve(found.size());
    for (const Entry* entry : found) dangers.push_back(&entry->danger);
    return dangers;
}

}  // namespace skystack
