#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sky {

/// Where the audio settings persist between runs (the preferences store).
class IAudioSettingsStore {
public:
    virtual ~IAudioSettingsStore() = default;
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
};

/// A store that forgets on exit: used until a persistent one is given.
class MemoryAudioSettingsStore final : public IAudioSettingsStore {
public:
    float GetFloat(std::string_view key, float fallback) const override;
    void SetFloat(std::string_view key, float value) override;

private:
    std::map<std::string, float, std::less<>> _values;
};

/// The player's volumes, each 0..1.
struct AudioSettings {
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    /// Preference keys.
    static constexpr std::string_view kMasterKey = "audio_master_volume";
    static constexpr std::string_view kMusicKey = "audio_music_volume";
    static constexpr std::string_view kEffectsKey = "audio_effects_volume";

    /// Reads the stored volumes; missing or broken values read as full volume.
    static AudioSettings Load(const IAudioSettingsStore& store);
    void Save(IAudioSettingsStore& store) const;
    /// Every volume brought into 0..1 (not-a-number reads as 1).
    AudioSettings Clamped() const;
};

}  // namespace sky
