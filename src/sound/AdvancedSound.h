#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace sky {
class AudioSource;
}

namespace skystack {

/// Plays one audio source and notices when it has finished.
class AdvancedSound : public sky::Component {
    SKY_TYPE(AdvancedSound)
  public:
    /// The callback type of this component's events.
    using TapeEvent = sky::Event<AdvancedSound&>::Callback;

    /// Raised with this component when its sound has finished.
    sky::Event<AdvancedSound&> onSoundDone;
    /// Raised with this component when it is destroyed.
    sky::Event<AdvancedSound&> onDestroy;
    /// The source to play; when none at the first frame, the one on this object.
    sky::Ref<sky::AudioSource> sound;

    /// Plays `sound` and watches for its end (SoundDone); does nothing without a source.
    void Play();

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
    /// The end of the sound: stops watching, stops and rewinds the source, raises onSoundDone.
    virtual void SoundDone();

  private:
    sky::Routine CustomUpdate();

    std::vector<sky::RoutineHandle> _watchers;
};

}  // namespace skystack
