/*
 * Lays out the UI twice a frame: BeginFrame needs current rectangles to match the pointer against,
 * and Render builds again so that changes made since then are drawn. DrawOverlay reuses the list
 * from Render and follows its plain object pointers, so no listed object may be destroyed between
 * the two.
 */
#include "platform/ui/UIModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphic.h"

namespace sky {

namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

void UIModule::BeginFrame(Engine& engine) {
    InputModule* input = engine.GetModule<InputModule>();
    // A different frame number means the input snapshot was taken in an earlier frame. The flag
    // limits the warning to one per module.
    if (input != nullptr && input->lastFrameTaken() != engine.time().frameCount &&
        !_warnedInputOrder) {
        _warnedInputOrder = true;
        Log::Warning(
            "UI: the input module runs after the UI module, so clicks lag a frame; add "
            "the InputModule to the engine first");
    }
    _layout.Build(ScreenSize());
    _pointer.Update(_layout, Input::frame());
}

bool UIModule::PrimaryPressTaken() {
    const UIModule* ui = Engine::CurrentModule<UIModule>();
    return ui != nullptr && ui->pointer().pressTaken();
}

void UIModule::Render(Engine& /*engine*/) {
    _layout.Build(ScreenSize());
    // Null when the pointer has slid off the held button, so every button gets false and none
    // looks pressed.
    const UIButton* pressed = _pointer.pressedButtonUnderPointer();
    for (const UIElement& element : _layout.elements()) {
        for (UIButton* button : element.object->GetComponents<UIButton>()) {
            button->RefreshTint(button == pressed);
        }
    }
}

void UIModule::DrawOverlay(Painter& painter) {
    for (const UIElement& element : _layout.elements()) {
        const SceneObject& object = *element.object;
        // An object may carry several graphics; they draw in component order, later ones over
        // earlier ones.
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            const auto* graphic = dynamic_cast<const UIGraphic*>(object.GetComponentAt(i));
            if (graphic != nullptr && graphic->IsActiveAndEnabled())
                graphic->Draw(painter, element);
        }
    }
}

}  // namespace sky
