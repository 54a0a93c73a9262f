#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sky {

class Camera;
class Renderer;
class SortingGroup;

/// Puts the renderers a camera draws into draw order (see Renderer for the rule). Keeps its
/// scratch buffers between frames; one queue per render module.
class RenderQueue {
  public:
    /// Fills `out` with the enabled renderers on layers `camera` draws, first drawn first.
    void Build(const Camera& camera, std::vector<const Renderer*>& out);

  private:
    struct Entry {
        int layer = 0;
        int order = 0;
        float z = 0.0f;
        uint64_t sequence = 0;
        const Renderer* renderer = nullptr;  // nullptr: a group, drawn as its bucket
        int bucket = -1;
    };

    int BucketOf(const SortingGroup* group);
    void Flatten(int bucket, std::vector<const Renderer*>& out);

    std::vector<std::vector<Entry>> _buckets;
    size_t _bucketsUsed = 0;
    std::unordered_map<const SortingGroup*, int> _groupBuckets;
};

}  // namespace sky
