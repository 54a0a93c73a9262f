#pragma once

#include <string_view>

namespace sky {

class PreferencesStore;

/// The player's volumes, each 0..1, kept in the preferences store.
struct AudioSettings {
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    /// Preference keys.
    static constexpr std::string_view kMasterKey = "audio_master_volume";
    static constexpr std::string_view kMusicKey = "audio_music_volume";
    static constexpr std::string_view kEffectsKey = "audio_effects_volume";

    /// The stored volumes; missing or broken values read as full volume.
    static AudioSettings Load(const PreferencesStore& store);
    /// Stores them; the store writes its file at the end of the frame.
    void Save(PreferencesStore& store) const;
    /// Every volume brought into 0..1 (not-a-number reads as 1).
    AudioSettings Clamped() const;

    bool operator==(const AudioSettings&) const = default;
};

}  // namespace sky
