#pragma once

#include <memory>
#include <vector>

#include "flow/IRestart.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class AudioClip;
class AudioSource;
}  // namespace sky

namespace skystack {

/// Plays a randomly chosen music clip from its beginning at its first frame and again on
/// every restart (level load or retry). The clip does not change when it ends.
class MusicPlayer : public sky::Component, public IRestart {
    SKY_TYPE(MusicPlayer)
  public:
    /// A new random clip from the beginning; the same clip may come twice in a row.
    void Restart() override;

  protected:
    void OnFirstFrame() override;

  private:
    std::vector<std::shared_ptr<const sky::AudioClip>> _clips;
    sky::Ref<sky::AudioSource> _audioSource;
};

}  // namespace skystack
