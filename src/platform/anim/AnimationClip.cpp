/*
 * Samples keyframed properties at a given time and works out how long a clip lasts. A sample finds
 * the first key after the time by binary search, then blends it with the key before it, or for
 * bool takes the earlier key's value. The search relies on time order, so SortKeys must run on a
 * track before SampleKeys does; finding the last key time works in any order.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace sky {

void AnimationTrack::DescribeFields(FieldList<AnimationTrack>& fields) {
    fields.Field("path", &AnimationTrack::path)
        .Field("position", &AnimationTrack::position)
        .Field("rotation", &AnimationTrack::rotation)
        .Field("scale", &AnimationTrack::scale)
        .Field("color", &AnimationTrack::color)
        .Field("active", &AnimationTrack::active);
}

void AnimationClip::DescribeFields(FieldList<AnimationClip>& fields) {
    fields.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks);
}

namespace {
template <class V>
float LastTime(const std::vector<Keyframe<V>>& keys) {
    float last = 0.0f;
    for (const Keyframe<V>& key : keys) last = std::max(last, key.time);
    return last;
}

// Stable, so keys that share a time keep their authored order. Sampling at that time gives the
// last of them, which makes two such keys a sudden jump.
template <class V>
void SortByTime(std::vector<Keyframe<V>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<V>& a, const Keyframe<V>& b) { return a.time < b.time; });
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Mix(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

/// Index of the first key after `time`, or keys.size().
template <class V>
size_t KeyAfter(const std::vector<Keyframe<V>>& keys, float time) {
    const auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe<V>& key) { return t < key.time; });
    return static_cast<size_t>(it - keys.begin());
}

// With keys 10 at 1 s and 20 at 3 s, time 1.5 gives next = 1, a span of 2 and a fraction of 0.25,
// so 12.5.
template <class V>
V Interpolate(const std::vector<Keyframe<V>>& keys, float time) {
    const size_t next = KeyAfter(keys, time);
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;
    const Keyframe<V>& a = keys[next - 1];
    const Keyframe<V>& b = keys[next];
    const float span = b.time - a.time;
    return span > 0.0f ? Mix(a.value, b.value, (time - a.time) / span) : b.value;
}
}  // namespace

float AnimationTrack::LastKeyTime() const {
    return std::max({LastTime(position), LastTime(rotation), LastTime(scale), LastTime(color),
                     LastTime(active)});
}

void AnimationTrack::SortKeys() {
    SortByTime(position);
    SortByTime(rotation);
    SortByTime(scale);
    SortByTime(color);
    SortByTime(active);
}

// A positive length wins even when keys lie beyond it or end sooner. Otherwise the last key
// decides, and a clip without keys lasts 0 seconds.
float AnimationClip::Duration() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const AnimationTrack& track : tracks) last = std::max(last, track.LastKeyTime());
    return last;
}

float SampleKeys(const std::vector<Keyframe<float>>& keys, float time) {
    return Interpolate(keys, time);
}
Vector3 SampleKeys(const std::vector<Keyframe<Vector3>>& keys, float time) {
    return Interpolate(keys, time);
}
Color SampleKeys(const std::vector<Keyframe<Color>>& keys, float time) {
    return Interpolate(keys, time);
}

// Keys true at 0 s and false at 2 s give true at 1.9 and false from exactly 2.
bool SampleKeys(const std::vector<Keyframe<bool>>& keys, float time) {
    const size_t next = KeyAfter(keys, time);
    return next == 0 ? keys.front().value : keys[next - 1].value;
}

}  // namespace sky
