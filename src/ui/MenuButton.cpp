/*
 * Forwards pointer clicks to subscribers. The button passes itself, so one handler can serve a
 * whole menu and find out which entry was clicked.
 */
#include "ui/MenuButton.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIText.h"

namespace skystack {

SKY_DEFINE_TYPE(MenuButton) { fields.Field("id", &MenuButton::id); }

void MenuButton::OnPointerClick() { OnClick.Raise(*this); }

void MenuButton::SetText(const std::string& text) {
    if (auto* caption = sceneObject().GetComponentInChildren<sky::UIText>()) caption->text = text;
}

}  // namespace skystack
