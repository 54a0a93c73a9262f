/*
 * Registers the button's action by name and, on a click, finds the scene's GamePause and calls the
 * matching method. The button keeps no pause state of its own.
 */
#include "pause/PauseButton.h"

#include "framework/TypeReference.h"
#include "pause/GamePause.h"
#include "platform/core/Log.h"

namespace skystack {

SKY_DEFINE_TYPE(PauseButton) {
    fields.Enum("action", &PauseButton::action,
                {{"TooglePause", Action::TooglePause},
                 {"Resume", Action::Resume},
                 {"Retry", Action::Retry},
                 {"Back", Action::Back}});
}

void PauseButton::OnPointerClick() {
    // Looked up on each click rather than stored, so the button holds no pointer that could go
    // stale.
    GamePause* pause = TypeReference<GamePause>().Reference();
    if (pause == nullptr) {
        sky::Log::Error("PAUSE: " + sceneObject().Path() + " finds no GamePause in the scene");
        return;
    }
    // Without a default case, a compiler that warns about unhandled enumerators can point out an
    // Action added without a branch here.
    switch (action) {
        case Action::TooglePause:
            return pause->TooglePause();
        case Action::Resume:
            return pause->Resume();
        case Action::Retry:
            return pause->Retry();
        case Action::Back:
            return pause->Back();
    }
}

}  // namespace skystack
