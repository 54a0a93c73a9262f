/*
 * Turns the enabled renderers into one camera's draw order by treating sorting groups as a tree of
 * buckets. Bucket 0 is the top level; a group around a drawn renderer gets a bucket of its own
 * plus one entry in its parent's bucket. Build fills the buckets, sorts them one by one, and
 * Flatten then walks the tree depth first, so a group's renderers come out side by side.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"

namespace sky {

void RenderQueue::Build(const Camera& camera, std::vector<const Renderer*>& out) {
    out.clear();
    _groupBuckets.clear();
    // Buckets from _bucketsUsed upwards are left from earlier calls; they keep their capacity and
    // are cleared when claimed again.
    _bucketsUsed = 1;
    if (_buckets.empty()) _buckets.emplace_back();
    _buckets[0].clear();

    Renderer::Enabled().ForEach([this, &camera](const Renderer& renderer) {
        const SceneObject& object = renderer.sceneObject();
        if (!camera.DrawsLayer(object.layer())) return;
        // Looked up before _buckets is indexed, because BucketOf may grow the vector and move its
        // elements.
        const int bucket = BucketOf(SortingGroup::Enclosing(object));
        _buckets[static_cast<size_t>(bucket)].push_back(
            {renderer.sortingLayer, renderer.sortingOrder, object.transform().position().z,
             renderer.sequence(), &renderer, -1});
    });
    // Groups and renderers take their sequence from one counter, so entries do not tie and the
    // unstable std::sort still gives a fixed order.
    const auto drawsFirst = [](const Entry& a, const Entry& b) {
        // Far (larger z) before near; then creation order.
        return std::tie(a.layer, a.order, b.z, a.sequence) <
               std::tie(b.layer, b.order, a.z, b.sequence);
    };
    for (size_t i = 0; i < _bucketsUsed; ++i) {
        std::sort(_buckets[i].begin(), _buckets[i].end(), drawsFirst);
    }
    Flatten(0, out);
}

// Makes missing buckets from the outside in. With group B inside group A and the first drawn
// renderer in B, A takes bucket 1 with its entry in bucket 0, and B takes bucket 2 with its entry
// in bucket 1.
int RenderQueue::BucketOf(const SortingGroup* group) {
    if (group == nullptr) return 0;
    if (auto it = _groupBuckets.find(group); it != _groupBuckets.end()) return it->second;

    const SceneObject& object = group->sceneObject();
    // The search starts at the parent: from the object itself it could find this same group again
    // and recurse without end.
    const SortingGroup* outer =
        object.parent() ? SortingGroup::Enclosing(*object.parent()) : nullptr;
    const int parentBucket = BucketOf(outer);

    const int bucket = static_cast<int>(_bucketsUsed++);
    if (_buckets.size() < _bucketsUsed) _buckets.emplace_back();
    _buckets[static_cast<size_t>(bucket)].clear();
    _groupBuckets.emplace(group, bucket);
    _buckets[static_cast<size_t>(parentBucket)].push_back({group->sortingLayer, group->sortingOrder,
                                                           object.transform().position().z,
                                                           group->sequence(), nullptr, bucket});
    return bucket;
}

void RenderQueue::Flatten(int bucket, std::vector<const Renderer*>& out) {
    for (const Entry& entry : _buckets[static_cast<size_t>(bucket)]) {
        if (entry.renderer != nullptr) {
            out.push_back(entry.renderer);
        } else {
            Flatten(entry.bucket, out);
        }
    }
}

}  // namespace sky
