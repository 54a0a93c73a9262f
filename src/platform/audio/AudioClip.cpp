/*
 * Builds clips from ready samples or from a renderer that runs on first use, and reads clip fields
 * from JSON. Both constructors settle the frame count at once, so length is known before any
 * sample exists. The renderer's output is later fitted to that count, which keeps the buffer at
 * frames times channels.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioClips.h"
#include "platform/core/StartupTimes.h"

namespace sky {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate > 0 ? sampleRate : 48000),
      _channels(channels == 2 ? 2 : 1),
      _frames(0),
      _samples(std::move(samples)) {
    assert(sampleRate > 0 && (channels == 1 || channels == 2));
    // Drops a trailing partial frame: 5 stereo samples become 4, which makes 2 frames.
    _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels));
    _frames = static_cast<int64_t>(_samples.size()) / _channels;
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int64_t frames,
                     Renderer render)
    : _name(std::move(name)),
      _sampleRate(sampleRate > 0 ? sampleRate : 48000),
      _channels(channels == 2 ? 2 : 1),
      _frames(std::max<int64_t>(frames, 0)),
      _render(std::move(render)) {
    assert(sampleRate > 0 && (channels == 1 || channels == 2) && _render);
}

// Reached through the once_flag in samples(), so concurrent first readers wait for a single
// rendering. A clip made from samples has no renderer and returns at once.
void AudioClip::Render() const {
    if (!_render) return;
    const StartupTimes::Scope timing("sounds");
    _samples = _render();
    _samples.resize(static_cast<size_t>(_frames) * static_cast<size_t>(_channels), 0.0f);
    // Frees whatever the renderer captured, which is not needed again.
    _render = nullptr;
}

// Null is a valid value meaning no sound. A name that cannot be loaded only warns and leaves the
// clip null, while a value that is neither null nor a string is rejected with false.
bool FieldTraits<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& j,
                                                         std::shared_ptr<const AudioClip>& clip,
                                                         ReadContext& context) {
    if (j.is_null()) {
        clip = nullptr;
        return true;
    }
    if (!j.is_string()) return false;
    clip = AudioClips::Load(j.get<std::string>());
    if (!clip) context.Warn("no sound named " + j.get<std::string>());
    return true;
}

}  // namespace sky
