/*
 * Gates a component's frame, late-frame and physics hooks behind a paused flag and sums up only
 * the time spent unpaused. It joins the manager on its first frame and leaves on destruction; in
 * between, the manager pauses and resumes it with its layer.
 */
#include "pause/Pauseable.h"

#include "pause/PauseManager.h"
#include "platform/core/Time.h"

namespace skystack {

SKY_DEFINE_TYPE(Pauseable) { fields.Field("layer", &Pauseable::layer); }

void Pauseable::Pause() {
    if (_paused) return;
    // Zeroed so that code reading the deltas during a pause sees no time pass.
    deltaTime = 0.0f;
    deltaTimeFixed = 0.0f;
    _paused = true;
    HandlePause();
}

void Pauseable::Resume() {
    if (!_paused) return;
    _paused = false;
    HandleResume();
}

void Pauseable::OnFirstFrame() {
    // Runs before Add, which pauses this object at once if its layer is paused, so HandlePause
    // comes after the derived class's setup. The default layer must be filled in before Add too,
    // as Add tests it.
    OnPauseableFirstFrame();
    PauseManager* manager = PauseManager::script();
    if (manager == nullptr) return;
    if (!layer) layer = manager->GetDefaultLayer();
    manager->Add(*this);
}

void Pauseable::OnDestroy() {
    if (PauseManager* manager = PauseManager::script()) manager->Remove(*this);
}

void Pauseable::OnFrame() {
    if (_paused) return;
    deltaTime = sky::Time::deltaTime();
    totalTime += deltaTime;
    UpdateWithPause();
}

void Pauseable::OnLateFrame() {
    if (!_paused) LateUpdateWithPause();
}

void Pauseable::OnPhysicsStep() {
    if (_paused) return;
    deltaTimeFixed = sky::Time::fixedDeltaTime();
    totalTimeFixed += deltaTimeFixed;
    FixedUpdateWithPause();
}

}  // namespace skystack
