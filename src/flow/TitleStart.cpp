/*
 * Checks input and waiting time each frame until one of them triggers the scene loader; after that
 * a flag makes further frames return at once.
 */
#include "flow/TitleStart.h"

#include "framework/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tower/DropPress.h"

namespace skystack {

SKY_DEFINE_TYPE(TitleStart) {
    fields.Field("loader", &TitleStart::loader);
    fields.Field("autoStartSeconds", &TitleStart::autoStartSeconds);
}

void TitleStart::OnFrame() {
    if (_started) return;
    const DropPress::Sample input = DropPress::Read();
    const bool pressed = input.keyPressed || (input.pointerPressed && !input.pointerTakenByUI);
    // A scene one step back means the player returned to the title, which rules out the timed
    // start.
    const bool firstVisit = !SceneLoader::GetSceneNameLoadedXStepsBack(1).has_value();
    const bool waited = firstVisit && autoStartSeconds > 0.0f &&
                        sky::Time::timeSinceLevelLoad() >= autoStartSeconds;
    if (!pressed && !waited) return;
    // Set before loading, so later frames cannot load again, and a missing loader is reported only
    // once.
    _started = true;
    if (SceneLoader* scene = loader.Get()) {
        scene->Load();
    } else {
        sky::Log::Error("UI: " + sceneObject().Path() + " has no loader; the title stays");
    }
}

}  // namespace skystack
