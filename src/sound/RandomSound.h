#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class AudioSource;
}

namespace skystack {

/// Plays one of several variants of a sound effect at a random pitch, in turn or at random.
/// Variants whose scene objects share a name share a cooldown across every RandomSound of
/// the run, so very frequent effects do not pile up.
class RandomSound : public sky::Component {
    SKY_TYPE(RandomSound)
  public:
    /// Minimum real (unscaled) seconds between two plays of same-named variants; <= 0: none.
    float globalCooldown = 0.0f;

    /// Plays one variant; returns the source that plays, or nullptr when nothing plays (no
    /// variants, or held back by the cooldown). With moveToRootMode the variant is cloned
    /// into a carrier at the scene root that plays to its end even if this object goes.
    sky::AudioSource* Play(bool moveToRootMode);
    /// Play(true); for authored controls and animations.
    void PlayAndMoveToRoot();

  protected:
    void OnFirstFrame() override;

  private:
    int ChooseVariant() const;
    /// True when the cooldown lets a variant of this name play now; records the play if so.
    bool TakeCooldown(const std::string& variantName) const;
    sky::AudioSource* PlayCarrierClone(const sky::AudioSource& variant, float pitch) const;

    std::vector<sky::Ref<sky::AudioSource>> _sounds;
    bool _sequence = false;
    float _pitchMin = 1.0f;
    float _pitchMax = 1.0f;
    bool _playOnStart = false;
    int32_t _plays = 0;
};

}  // namespace skystack
