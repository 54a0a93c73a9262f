/*
 * Turns the release of R into a retry through the GameController, which is looked up afresh each
 * time; without one, the active scene is loaded again by name in place of itself.
 */
#include "flow/DebugRestart.h"

#include "flow/GameController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace skystack {

SKY_DEFINE_TYPE(DebugRestart) {}

void DebugRestart::OnFrame() {
    if (sky::Input::GetKeyUp(sky::Key::R)) Restart();
}

void DebugRestart::Restart() {
    if (auto* controller = sky::Find<GameController>()) {
        controller->Retry();
        return;
    }
    sky::SceneManager::LoadScene(sky::Engine::Current().ActiveScene().name(),
                                 sky::LoadSceneMode::Single);
}

}  // namespace skystack
