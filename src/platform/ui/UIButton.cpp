/*
 * Passes clicks on to the components of the button's object and tints its graphic. Click and
 * RefreshTint both go by IsInteractable, so a button that shows the disabled tint also ignores
 * clicks.
 */
#include "platform/ui/UIButton.h"

#include <vector>

#include "platform/core/SceneObject.h"

namespace sky {

SKY_DEFINE_TYPE(UIButton) {
    fields.Field("interactable", &UIButton::interactable)
        .Field("targetGraphic", &UIButton::targetGraphic)
        .Field("pressedTint", &UIButton::pressedTint)
        .Field("disabledTint", &UIButton::disabledTint);
}

void UIButton::Click() {
    if (!IsInteractable()) return;
    // Hooks may add or destroy components of the object while the click goes round.
    const SceneObject& object = sceneObject();
    std::vector<Ref<Component>> receivers;
    receivers.reserve(object.ComponentCount());
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        receivers.emplace_back(object.GetComponentAt(i));
    // The list is fixed before the first hook runs, so components added meanwhile miss this click.
    // Each receiver is checked just before its turn, since an earlier hook may have destroyed or
    // disabled it.
    for (const Ref<Component>& ref : receivers) {
        Component* receiver = ref.Get();
        if (receiver != nullptr && receiver->IsActiveAndEnabled())
            HookDispatch::PointerClick(*receiver);
    }
}

void UIButton::RefreshTint(bool pressed) {
    UIGraphic* graphic = targetGraphic ? targetGraphic.Get() : GetComponent<UIGraphic>();
    if (graphic == nullptr) return;
    if (!IsInteractable()) {
        graphic->SetTint(disabledTint);
    } else {
        // Setting the default colour when not pressed clears an earlier pressed or disabled tint.
        graphic->SetTint(pressed ? pressedTint : Color{});
    }
}

}  // namespace sky
