#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace sky {

/// Decoded sound: interleaved float samples (mono or stereo) at its own sample rate. Immutable
/// once made and shared between sources and the mixer, so any thread may read it.
///
/// A clip may be made from a renderer instead of samples: its length is known at once and
/// the samples are made on first use (Prepare), so silent runs never pay for them.
class AudioClip {
  public:
    /// Makes `frames` frames of interleaved samples, `channels` of 1 or 2.
    using Renderer = std::function<std::vector<float>()>;

    /// Takes `samples` (interleaved, `channels` of 1 or 2). An empty clip is valid and silent.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    /// A clip of `frames` frames that `render` makes on first use (padded or cut to fit).
    AudioClip(std::string name, int sampleRate, int channels, int64_t frames, Renderer render);

    /// The name it was loaded by (what a scene file writes).
    const std::string& name() const { return _name; }
    /// Frames per second of the stored samples.
    int sampleRate() const { return _sampleRate; }
    /// 1 or 2.
    int channels() const { return _channels; }
    /// Sample frames (one per channel each).
    int64_t frames() const { return _frames; }
    /// Duration at pitch 1, in seconds.
    float length() const { return static_cast<float>(_frames) / static_cast<float>(_sampleRate); }
    /// Interleaved samples, frames() * channels() of them; renders them first if needed.
    const float* samples() const {
        std::call_once(_rendered, [this] { Render(); });
        return _samples.data();
    }
    /// Makes the samples now (on the main thread, before the audio thread needs them).
    void Prepare() const { samples(); }

  private:
    void Render() const;

    std::string _name;
    int _sampleRate;
    int _channels;
    int64_t _frames;
    mutable Renderer _render;
    mutable std::vector<float> _samples;
    mutable std::once_flag _rendered;
};

/// Authored clip fields read a sound name (see AudioClips::Load) and share the loaded clip.
template <>
struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static std::string Kind() { return "sound"; }
    static void Copy(std::shared_ptr<const AudioClip>& dst,
                     const std::shared_ptr<const AudioClip>& src, const CloneMap&) {
        dst = src;
    }
    static bool Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& clip,
                     ReadContext& context);
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& clip, WriteContext&) {
        return clip ? nlohmann::json(clip->name()) : nlohmann::json(nullptr);
    }
};

}  // namespace sky
