#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace sky {

/// Decoded sound: interleaved float samples (mono or stereo) at its own sample rate. Immutable
/// once made and shared between sources and the mixer, so any thread may read it.
class AudioClip {
public:
    /// Takes `samples` (interleaved, `channels` of 1 or 2). An empty clip is valid and silent.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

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
    /// Interleaved samples, frames() * channels() of them.
    const float* samples() const { return _samples.data(); }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    int64_t _frames;
    std::vector<float> _samples;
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
