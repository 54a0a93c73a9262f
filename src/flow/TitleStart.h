#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

class SceneLoader;

/// The title's way into the game: a press on the screen (not one a button took), Space, or
/// `autoStartSeconds` after the title opened starts `loader`, once. Waiting opens the game
/// only when the title is the first scene of the run: a player who went back to it stays.
class TitleStart : public sky::Component {
    SKY_TYPE(TitleStart)
  public:
    sky::Ref<SceneLoader> loader;
    /// Seconds before the game opens by itself; 0 or less waits for the player.
    float autoStartSeconds = 8.0f;

  protected:
    void OnFrame() override;

  private:
    bool _started = false;
};

}  // namespace skystack
