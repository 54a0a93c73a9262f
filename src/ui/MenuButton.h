#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace skystack {

/// A clickable menu element that reports clicks through OnClick and can carry a caption.
/// The world and level menus clone it and listen to it.
class MenuButton : public sky::Component {
    SKY_TYPE(MenuButton)
  public:
    /// Raised with the clicked button.
    sky::Event<MenuButton&> OnClick;
    /// Authored; read by nothing.
    std::string id;

    /// Writes the caption into the first UI text on this object or below it, among active
    /// objects only; without one (or while the menu is hidden) it does nothing.
    void SetText(const std::string& text);

  protected:
    void OnPointerClick() override;
};

}  // namespace skystack
