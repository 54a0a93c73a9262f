/*
 * Keeps the mute state in the preferences alone: key and button both flip it there, and the
 * caption is read back from it every frame, so they agree without knowing of each other.
 */
#include "sound/SoundMute.h"

#include "platform/audio/AudioModule.h"
#include "platform/content/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UIText.h"

namespace skystack {

SKY_DEFINE_TYPE(MuteToggle) {}
SKY_DEFINE_TYPE(MuteButton) {}

// With no stored value this reads 0, so sound starts on.
bool SoundMute::IsMuted() { return sky::Preferences::GetInt(kPreferenceKey, 0) == 1; }

void SoundMute::Toggle() {
    sky::Preferences::SetInt(kPreferenceKey, IsMuted() ? 0 : 1);
    // Apply reads the preference again, so the new value must be stored first.
    Apply();
}

void SoundMute::Apply() { sky::AudioModule::Of(sky::Engine::Current()).SetMuted(IsMuted()); }

void MuteToggle::OnFirstFrame() { SoundMute::Apply(); }

void MuteToggle::OnFrame() {
    if (sky::Input::GetKeyDown(sky::Key::M)) SoundMute::Toggle();
}

void MuteButton::OnPointerClick() { SoundMute::Toggle(); }

void MuteButton::ShowState() {
    if (auto* caption = sceneObject().GetComponentInChildren<sky::UIText>()) {
        caption->text = SoundMute::IsMuted() ? "MUTED" : "SOUND";
    }
}

}  // namespace skystack
