/*
 * Moves the three volumes between memory and the preferences store, going through Clamped both
 * ways, so a damaged stored value or an out-of-range field is corrected on the way.
 */
#include "platform/audio/AudioSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Preferences.h"

namespace sky {

namespace {
// NaN fails both comparisons in std::clamp and would pass through, so finiteness is tested first;
// minus infinity therefore gives 1, not 0.
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
}  // namespace

AudioSettings AudioSettings::Load(const PreferencesStore& store) {
    AudioSettings s;
    s.masterVolume = store.GetFloat(kMasterKey, 1.0f);
    s.musicVolume = store.GetFloat(kMusicKey, 1.0f);
    s.effectsVolume = store.GetFloat(kEffectsKey, 1.0f);
    return s.Clamped();
}

void AudioSettings::Save(PreferencesStore& store) const {
    const AudioSettings s = Clamped();
    store.SetFloat(kMasterKey, s.masterVolume);
    store.SetFloat(kMusicKey, s.musicVolume);
    store.SetFloat(kEffectsKey, s.effectsVolume);
}

AudioSettings AudioSettings::Clamped() const {
    return {ClampVolume(masterVolume), ClampVolume(musicVolume), ClampVolume(effectsVolume)};
}

}  // namespace sky
