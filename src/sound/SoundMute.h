#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// The player's mute switch, kept in the preferences store so that it outlasts the run.
class SoundMute {
  public:
    static constexpr const char* kPreferenceKey = "sound_muted";

    static bool IsMuted();
    /// Flips the switch, stores it and applies it.
    static void Toggle();
    /// Applies the stored switch to the engine's audio.
    static void Apply();
};

/// Applies the stored mute switch when the scene starts, and flips it when M is pressed.
class MuteToggle : public sky::Component {
    SKY_TYPE(MuteToggle)
  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

/// A menu button that flips the mute switch; its caption says whether sound is on.
class MuteButton : public sky::Component {
    SKY_TYPE(MuteButton)
  protected:
    void OnFirstFrame() override { ShowState(); }
    void OnFrame() override { ShowState(); }
    void OnPointerClick() override;

  private:
    void ShowState();
};

}  // namespace skystack
