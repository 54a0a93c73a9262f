/*
 * Turns a click into a call on the overlay that holds the button, so the same component serves
 * both cards. The win overlay is looked for first, and its operations end the click there.
 */
#include "ui/OverlayButton.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "ui/OverlayFail.h"
#include "ui/OverlayWin.h"

namespace skystack {

SKY_DEFINE_TYPE(OverlayButton) {
    fields.Enum("action", &OverlayButton::action,
                {{"Retry", Action::Retry}, {"Next", Action::Next}, {"Back", Action::Back}});
}

void OverlayButton::OnPointerClick() {
    if (auto* win = sceneObject().GetComponentInParent<OverlayWin>()) {
        switch (action) {
            case Action::Retry:
                win->Retry();
                return;
            case Action::Next:
                win->Next();
                return;
            case Action::Back:
                win->Back();
                return;
        }
    }
    // The fail overlay has no Next, so that action ends in the error below.
    auto* fail = sceneObject().GetComponentInParent<OverlayFail>();
    if (fail != nullptr && action == Action::Retry) return fail->Retry();
    if (fail != nullptr && action == Action::Back) return fail->Back();
    sky::Log::Error("UI: " + sceneObject().Path() + " has no overlay operation for its action");
}

}  // namespace skystack
