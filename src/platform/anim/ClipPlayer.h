#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

namespace sky {

class Component;
class SceneObject;
struct FieldInfo;

/// Plays one clip at a time on an object tree: finds each track's object by its path, keeps
/// the time, and writes the sampled values. Animators and simple animations use one each.
/// Position offsets are kept apart from the object's own position, so code may move an
/// animated object; the offset of a clip goes when the next clip has none for that object.
class ClipPlayer {
  public:
    /// Starts `clip` from its beginning on the tree under `root` and writes its first frame.
    /// Puts the clip's keys in time order. `owner` names the player in warnings.
    void Start(AnimationClip& clip, SceneObject& root, std::string_view owner);
    /// Moves the time on by `seconds` and writes the values there. A clip that does not loop
    /// stops at its end: finished() turns true and the seconds past the end are returned
    /// (0 otherwise). Negative seconds play backwards (a looping clip wraps).
    float Advance(const AnimationClip& clip, float seconds);
    /// Advance without writing: the time and finished() move exactly as Advance moves them.
    float AdvanceTime(const AnimationClip& clip, float seconds);
    /// Writes the values at the current time if AdvanceTime moved it since the last write.
    void WriteIfBehind(const AnimationClip& clip) {
        if (_behind) Apply(clip);
    }
    /// Whether every value `clip` writes follows from the time alone: no track offsets a
    /// position (that follows where code put the object) or turns an object on or off (that
    /// runs hooks).
    static bool WritesFollowTimeAlone(const AnimationClip& clip);
    /// Seconds into the current pass of the clip.
    float time() const { return _time; }
    /// A clip that does not loop has reached its end.
    bool finished() const { return _finished; }

  private:
    struct ColorSlot {
        Ref<Component> component;
        const FieldInfo* field = nullptr;
    };
    struct Binding {
        Ref<SceneObject> target;
        size_t track = 0;
        std::vector<ColorSlot> colors;
    };
    /// An object this player offsets: where it would be without the offset, and the
    /// position last written, to notice code moving it.
    struct Offset {
        Ref<SceneObject> target;
        Vector3 rest{};
        Vector3 written{};
    };

    void Apply(const AnimationClip& clip);
    void ApplyPosition(SceneObject& target, const Vector3& offset);
    void DropOffsetsNotIn(const AnimationClip& clip);

    std::vector<Binding> _bindings;
    std::vector<Offset> _offsets;
    std::set<std::string> _warnedPaths;
    float _time = 0.0f;
    bool _finished = false;
    bool _behind = false;  // the time moved since the values were last written
};

}  // namespace sky
