/*
 * Swaps the camera's culling mask as the menu state changes, between the menu mask and the one the
 * camera had in the first frame.
 */
#include "ui/MenuBackdrop.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace skystack {

SKY_DEFINE_TYPE(MenuBackdrop) {
    fields.Field("menuState", &MenuBackdrop::menuState);
    fields.Field("menuCullingMask", &MenuBackdrop::menuCullingMask);
}

void MenuBackdrop::OnFirstFrame() {
    const auto* camera = GetComponent<sky::Camera>();
    if (camera == nullptr || !menuState) {
        sky::Log::Error("UI: the menu backdrop on " + sceneObject().Path() +
                        " needs a Camera on its object and a menuState; the menus show the level");
        return;
    }
    // Must be read before OnStateChange, which may overwrite the camera's mask; read later, it
    // could keep the menu mask as the one for play.
    _playCullingMask = camera->cullingMask;
    // Applies the state already in force, without waiting for a change.
    OnStateChange();
    menuState->Changed.Subscribe(this, &MenuBackdrop::OnStateChange);
}

void MenuBackdrop::OnDestroy() {
    if (menuState) menuState->Changed.Unsubscribe(this, &MenuBackdrop::OnStateChange);
}

void MenuBackdrop::OnStateChange() {
    auto* camera = GetComponent<sky::Camera>();
    if (camera == nullptr || !menuState) return;
    const bool inMenus = menuState->GetState() == MenuState::State::LevelSeletor;
    camera->cullingMask = inMenus ? menuCullingMask : _playCullingMask;
}

}  // namespace skystack
