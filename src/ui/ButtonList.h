#pragma once

#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "ui/MenuButton.h"

namespace skystack {

/// Clones a menu button template as the last child of `parent`, keeping its world placement
/// (the parent's layout arranges it) at unit scale. Nullptr when the clone fails.
template <class Button>
Button* CloneButtonUnder(const Button& buttonTemplate, sky::SceneObject& parent) {
    Button* button = sky::Engine::Current().Instantiate(buttonTemplate);
    if (button == nullptr) return nullptr;
    button->sceneObject().SetParent(&parent, true);
    button->transform().SetLocalScale(sky::Vector3::One());
    return button;
}

/// Disconnects `owner`'s click handler from every button of a menu's list and destroys the
/// buttons (at the end of the frame); the list is left absent.
template <class Button, class Owner>
void DestroyButtonList(std::optional<std::vector<sky::Ref<Button>>>& buttons, Owner* owner,
                       void (Owner::*onClick)(MenuButton&)) {
    if (!buttons) return;
    for (const sky::Ref<Button>& button : *buttons) {
        if (!button) continue;
        button->OnClick.Unsubscribe(owner, onClick);
        sky::Destroy(&button->sceneObject());
    }
    buttons.reset();
}

/// The place of `clicked` in a menu's button list; -1 when it is not there.
template <class Button>
int IndexOfButton(const std::optional<std::vector<sky::Ref<Button>>>& buttons,
                  const MenuButton& clicked) {
    if (!buttons) return -1;
    for (size_t i = 0; i < buttons->size(); ++i) {
        if ((*buttons)[i].Get() == &clicked) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace skystack
