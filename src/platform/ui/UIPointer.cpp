#include "platform/ui/UIPointer.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILayout.h"

namespace sky {

void UIPointer::Update(const UILayout& layout, const InputFrame& input) {
    // Looked up once, before a click's hooks can change the tree the layout points into.
    const UIElement* hit = layout.HitTest(input.pointer);
    UIButton* hitButton = hit != nullptr ? hit->object->GetComponentInParent<UIButton>() : nullptr;
    const Ref<UIButton> target = hitButton;
    // A fresh button still takes the press away from the world, but cannot be clicked by it.
    const Ref<UIButton> pressable = WasShownLastFrame(hitButton) ? target : nullptr;
    const bool down = input.buttonsDown[0];
    const bool up = input.buttonsUp[0];
    // With both in one frame the order follows from what was held before: a press still
    // open was released first and pressed again; otherwise it is a tap.
    if (down && up && _pressActive) {
        Release(target);
        Press(pressable, hit != nullptr);
    } else {
        if (down) Press(pressable, hit != nullptr);
        if (up) Release(target);
    }
    _underPointer = _pressActive ? target : nullptr;
    RememberShown(layout);
}

bool UIPointer::WasShownLastFrame(const UIButton* button) const {
    if (button == nullptr) return false;
    for (const Ref<UIButton>& shown : _shownLastFrame) {
        if (shown == button) return true;
    }
    return false;
}

void UIPointer::RememberShown(const UILayout& layout) {
    _shownLastFrame.clear();
    for (const UIElement& element : layout.elements()) {
        const SceneObject& object = *element.object;
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            if (auto* button = dynamic_cast<UIButton*>(object.GetComponentAt(i)))
                _shownLastFrame.emplace_back(button);
        }
    }
}

void UIPointer::Press(const Ref<UIButton>& target, bool onUI) {
    _pressActive = true;
    _pressTaken = onUI;
    _pressed = target;
}

void UIPointer::Release(const Ref<UIButton>& target) {
    _pressActive = false;
    UIButton* pressed = _pressed.Get();
    _pressed = nullptr;
    if (pressed != nullptr && target == pressed) pressed->Click();
}

UIButton* UIPointer::pressedButtonUnderPointer() const {
    UIButton* pressed = _pressed.Get();
    return pressed != nullptr && _underPointer == pressed ? pressed : nullptr;
}

}  // namespace sky
