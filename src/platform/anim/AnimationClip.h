#pragma once

#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace sky {

/// A value at a time of a clip. Authored as {"time": 0.25, "value": ...}.
template <class V>
struct Keyframe {
    /// Seconds from the start of the clip.
    float time = 0.0f;
    V value{};

    static void DescribeFields(FieldList<Keyframe>& fields) {
        fields.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
    }
};

/// What a clip does to one object: keyframes per property. Between keys values are
/// interpolated linearly (active switches at each key); before the first key the first value
/// holds, after the last the last. A property with no keys is left alone.
struct AnimationTrack {
    /// The object animated: a path of child names below the animated object ("Body/Arm");
    /// empty for the animated object itself.
    std::string path;
    /// Added to the object's own local position (local units), so code may still move it.
    std::vector<Keyframe<Vector3>> position;
    /// Local rotation about z, degrees (not wrapped: 0 to 720 turns twice).
    std::vector<Keyframe<float>> rotation;
    /// Local scale.
    std::vector<Keyframe<Vector3>> scale;
    /// Written to the authored `color` field of every component on the object that has one
    /// (sprites, texts, UI images).
    std::vector<Keyframe<Color>> color;
    /// The object's own active flag.
    std::vector<Keyframe<bool>> active;

    /// The time of the last key of any property; 0 when there is none.
    float LastKeyTime() const;
    /// Puts every property's keys in time order (authors may write them in any order).
    void SortKeys();

    static void DescribeFields(FieldList<AnimationTrack>& fields);
};

/// Keyframed tracks that play together.
struct AnimationClip {
    /// Seconds; 0 or less means up to the last key.
    float length = 0.0f;
    /// Starts over at the end instead of holding the last frame.
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    /// How long one pass takes, in seconds.
    float Duration() const;

    static void DescribeFields(FieldList<AnimationClip>& fields);
};

/// The value of `keys` at `time` (see AnimationTrack). `keys` must not be empty and must be
/// in time order.
float SampleKeys(const std::vector<Keyframe<float>>& keys, float time);
Vector3 SampleKeys(const std::vector<Keyframe<Vector3>>& keys, float time);
Color SampleKeys(const std::vector<Keyframe<Color>>& keys, float time);
bool SampleKeys(const std::vector<Keyframe<bool>>& keys, float time);

}  // namespace sky
