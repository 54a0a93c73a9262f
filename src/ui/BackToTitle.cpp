/*
 * Matches a button's visibility to a menu's in each late frame and turns a click into a single
 * scene load. Clicks and outside callers both go through Back, which holds all the checks.
 */
#include "ui/BackToTitle.h"

#include "framework/SceneLoader.h"
#include "platform/core/Log.h"
#include "ui/MenuButton.h"

namespace skystack {

SKY_DEFINE_TYPE(BackToTitle) {
    fields.Field("loader", &BackToTitle::loader);
    fields.Field("button", &BackToTitle::button);
    fields.Field("menu", &BackToTitle::menu);
}

void BackToTitle::OnFirstFrame() {
    if (MenuButton* clickable = button.Get())
        clickable->OnClick.Subscribe(this, &BackToTitle::OnClick);
}

void BackToTitle::OnDestroy() {
    // Without this, a button that outlives the component would still hold a handler into a
    // destroyed object.
    if (MenuButton* clickable = button.Get())
        clickable->OnClick.Unsubscribe(this, &BackToTitle::OnClick);
}

void BackToTitle::OnLateFrame() {
    MenuButton* clickable = button.Get();
    if (clickable == nullptr) return;
    sky::SceneObject& object = clickable->sceneObject();
    if (object.activeSelf() != MenuShown()) object.SetActive(MenuShown());
}

bool BackToTitle::MenuShown() const {
    const sky::SceneObject* shown = menu.Get();
    // A menu hidden through one of its parents counts as not shown.
    return shown != nullptr && shown->activeInHierarchy();
}

void BackToTitle::OnClick(MenuButton& /*clicked*/) { Back(); }

void BackToTitle::Back() {
    if (_leaving || !MenuShown()) return;
    SceneLoader* title = loader.Get();
    if (title == nullptr) {
        sky::Log::Error("UI: " + sceneObject().Path() + " has no loader; the menu stays");
        return;
    }
    // Stays set, so further clicks during the load do nothing; the missing-loader return comes
    // earlier and leaves later tries open.
    _leaving = true;
    title->Load();
}

}  // namespace skystack
