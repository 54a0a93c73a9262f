#pragma once

#include "platform/core/Component.h"

namespace sky {

/// Runs every audio source on its scene object through a low-pass biquad while enabled.
/// Changes reach the sound at the end of the frame.
class AudioLowPassFilter : public Component {
    SKY_TYPE(AudioLowPassFilter)
  public:
    /// Frequencies above this (hertz) are cut, 12 dB per octave. 10..22000.
    float cutoffFrequency = 5000.0f;
    /// Resonance at the cutoff; 0.707 is flat, higher rings.
    float resonanceQ = 1.0f;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    /// The sources on its object look their filter up again and send its settings, also when
    /// they hold their changes.
    void TellSources();
};

}  // namespace sky
