/*
 * Binds a clip's tracks to objects once, in Start, and from then on moves a clock and writes
 * sampled values through those bindings. Advance is AdvanceTime plus a write; the _behind flag
 * links the two, so a caller may move the time several times and write once. Bindings hold track
 * indexes, so the calls after Start must be given the same clip. Offsets outlive a Start, because
 * the next clip needs them to put objects back.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sky {

namespace {
/// Writes colours through the field registry: nothing to resolve, nothing to warn about.
class ColorWriteContext final : public ReadContext {
  public:
    void Warn(std::string_view) override {}
    Object* ResolveReference(const nlohmann::json&, bool) override { return nullptr; }
};

}  // namespace

void ClipPlayer::Start(AnimationClip& clip, SceneObject& root, std::string_view owner) {
    _bindings.clear();
    _time = 0.0f;
    _finished = false;
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        AnimationTrack& track = clip.tracks[i];
        track.SortKeys();
        SceneObject* target = track.path.empty() ? &root : root.FindChild(track.path);
        if (target == nullptr) {
            // Warned paths are kept across clips, so replaying a clip does not repeat the warning.
            if (_warnedPaths.insert(track.path).second) {
                Log::Warning("ANIM: " + std::string(owner) + " has no object \"" + track.path +
                             "\" below " + root.Path() + " for a track; the track does nothing");
            }
            continue;
        }
        Binding binding{target, i, {}};
        if (!track.color.empty()) {
            for (size_t c = 0; c < target->ComponentCount(); ++c) {
                Component* component = target->GetComponentAt(c);
                const FieldInfo* field = component->Type().FindField("color");
                if (field != nullptr && field->kind == "colour")
                    binding.colors.push_back({component, field});
            }
        }
        _bindings.push_back(std::move(binding));
    }
    // Needs the finished bindings to tell which objects the new clip still offsets, and runs
    // before Apply so that the others are back at rest when the first frame is written.
    DropOffsetsNotIn(clip);
    Apply(clip);
}

float ClipPlayer::Advance(const AnimationClip& clip, float seconds) {
    const float overflow = AdvanceTime(clip, seconds);
    WriteIfBehind(clip);
    return overflow;
}

float ClipPlayer::AdvanceTime(const AnimationClip& clip, float seconds) {
    // A finished clip stays finished until Start, even for negative seconds. The time is not
    // marked as behind then, so Advance stops writing the held frame. A NaN or infinite step is
    // ignored because it would spoil _time for all later steps.
    if (_finished || !std::isfinite(seconds)) return 0.0f;
    const float duration = clip.Duration();
    // Set even for 0 seconds, so an animator at speed 0 still applies its offset to an object that
    // code moves.
    _behind = true;
    _time += seconds;
    float overflow = 0.0f;
    if (clip.loop) {
        // Floor wraps both ways: with a duration of 1, 2.25 becomes 0.25 and -0.25 becomes 0.75. A
        // looping clip without duration stays at 0.
        _time = duration > 0.0f ? _time - std::floor(_time / duration) * duration : 0.0f;
    } else if (_time >= duration) {
        overflow = _time - duration;
        _time = duration;
        _finished = true;
    } else if (_time < 0.0f) {
        _time = 0.0f;
    }
    return overflow;
}

bool ClipPlayer::WritesFollowTimeAlone(const AnimationClip& clip) {
    return std::none_of(clip.tracks.begin(), clip.tracks.end(), [](const AnimationTrack& track) {
        return !track.position.empty() || !track.active.empty();
    });
}

void ClipPlayer::Apply(const AnimationClip& clip) {
    _behind = false;
    for (const Binding& binding : _bindings) {
        SceneObject* target = binding.target.Get();
        if (target == nullptr || binding.track >= clip.tracks.size()) continue;
        const AnimationTrack& track = clip.tracks[binding.track];
        Transform& transform = target->transform();
        if (!track.position.empty()) ApplyPosition(*target, SampleKeys(track.position, _time));
        if (!track.rotation.empty()) {
            transform.SetLocalRotation(
                Quaternion::Euler(0.0f, 0.0f, SampleKeys(track.rotation, _time)));
        }
        if (!track.scale.empty()) transform.SetLocalScale(SampleKeys(track.scale, _time));
        if (!binding.colors.empty()) {
            const Color c = SampleKeys(track.color, _time);
            const nlohmann::json value = {c.r, c.g, c.b, c.a};
            ColorWriteContext context;
            for (const ColorSlot& slot : binding.colors) {
                if (Component* component = slot.component.Get())
                    slot.field->read(*component, value, context);
            }
        }
        // Last: deactivating may run hooks that change the tree.
        if (!track.active.empty()) {
            const bool active = SampleKeys(track.active, _time);
            if (target->activeSelf() != active) target->SetActive(active);
        }
    }
}

// The rest position is taken when the object is first offset, and each write is rest plus offset,
// so offsets do not pile up. With rest x = 2 and offset 1 it writes 3; if code then sets 10, rest
// becomes 10 and the next write with that offset is 11.
void ClipPlayer::ApplyPosition(SceneObject& target, const Vector3& offset) {
    auto it = std::find_if(_offsets.begin(), _offsets.end(),
                           [&target](const Offset& o) { return o.target.Get() == &target; });
    const Vector3 current = target.transform().localPosition();
    if (it == _offsets.end()) {
        _offsets.push_back({&target, current, current});
        it = _offsets.end() - 1;
    } else if (current != it->written) {
        it->rest = current;  // code moved it: that is where it is now meant to be
    }
    it->written = it->rest + offset;
    target.transform().SetLocalPosition(it->written);
}

void ClipPlayer::DropOffsetsNotIn(const AnimationClip& clip) {
    std::erase_if(_offsets, [this, &clip](const Offset& o) {
        SceneObject* target = o.target.Get();
        if (target == nullptr) return true;
        const bool stillOffset =
            std::any_of(_bindings.begin(), _bindings.end(), [&](const Binding& b) {
                return b.target.Get() == target && !clip.tracks[b.track].position.empty();
            });
        if (stillOffset) return false;
        // Moves the object back only if it still stands where the last write put it; if code has
        // moved it since, its position is left alone.
        if (target->transform().localPosition() == o.written)
            target->transform().SetLocalPosition(o.rest);
        return true;
    });
}

}  // namespace sky
