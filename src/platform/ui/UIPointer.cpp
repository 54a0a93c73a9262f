#include "platform/ui/UIPointer.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILayout.h"

namespace sky {

void UIPointer::Update(const UILayout& layout, const InputFrame& input) {
    // Looked up once, before a click's hooks can change the tree the layout points into.
    const UIElement* hit = layout.HitTest(input.pointer);
    const Ref<UIButton> target =
        hit != nullptr ? hit->object->GetComponentInParent<UIButton>() : nullptr;
    const bool down = input.buttonsDown[0];
    const bool up = input.buttonsUp[0];
    // With both in one frame the order follows from what was held before: a press still
    // open was released first and pressed again; otherwise it is a tap.
    if (down && up && _pressActive) {
        Release(target);
        Press(target, hit != nullptr);
    } else {
        if (down) Press(target, hit != nullptr);
        if (up) Release(target);
    }
    _underPointer = _pressActive ? target : nullptr;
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
