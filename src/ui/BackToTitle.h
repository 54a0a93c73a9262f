#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

class MenuButton;
class SceneLoader;

/// The world menu's way back to the title: its button, or the back key, starts `loader`
/// once. The button shows only while `menu` (the world menu) does.
class BackToTitle : public sky::Component {
    SKY_TYPE(BackToTitle)
  public:
    sky::Ref<SceneLoader> loader;
    sky::Ref<MenuButton> button;
    sky::Ref<sky::SceneObject> menu;

    /// Goes back to the title if the menu is shown; otherwise nothing.
    void Back();

  protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

  private:
    bool MenuShown() const;
    void OnClick(MenuButton& clicked);

    bool _leaving = false;
};

}  // namespace skystack
