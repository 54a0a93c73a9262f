#pragma once

#include "flow/MenuState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

/// Keeps the level out of the menus' backdrop: while the world and level menus show, the camera
/// on its object draws only the layers of `menuCullingMask` (the scenery), and from any other
/// menu state on it draws what it was authored to draw again. The level itself is untouched.
class MenuBackdrop : public sky::Component {
    SKY_TYPE(MenuBackdrop)
  public:
    /// The scene's menu state holder; authored, required.
    sky::Ref<MenuState> menuState;
    /// Bit per object layer drawn behind the menus; authored.
    int menuCullingMask = 0;

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    void OnStateChange();

    int _playCullingMask = -1;
};

}  // namespace skystack
