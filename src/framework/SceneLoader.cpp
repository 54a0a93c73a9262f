/*
 * Carries a scene request from its trigger to its completion event. Load waits out the delay,
 * LoadDelayed skips the request or covers the screen, and TransitionDone then chooses the direct
 * or the frame-by-frame load. Both record the name before asking for the scene and lift the cover
 * when nothing was loaded. DoneLoading ends skipped, failed and successful requests alike,
 * provided the loader still exists.
 */
#include "framework/SceneLoader.h"

#include <algorithm>

#include "effects/CameraShaderTransition.h"
#include "framework/TypeReference.h"
#include "platform/core/EngineLocal.h"

namespace skystack {

SKY_DEFINE_TYPE(SceneLoader) {
    fields.Field("_level", &SceneLoader::_level);
    fields.Enum(
        "_mode", &SceneLoader::_mode,
        {{"Single", sky::LoadSceneMode::Single}, {"Additive", sky::LoadSceneMode::Additive}});
    fields.Enum("_method", &SceneLoader::_method,
                {{"Normal", Method::Normal}, {"Async", Method::Async}});
    fields.Enum("_function", &SceneLoader::_function,
                {{"Creation", Function::Creation},
                 {"FirstFrame", Function::FirstFrame},
                 {"None", Function::None}});
    fields.Field("_delay", &SceneLoader::_delay);
    fields.Field("_onlyEverLoadOnce", &SceneLoader::_onlyEverLoadOnce);
}

std::vector<std::string>& SceneLoader::LoadedSequence() {
    static sky::EngineLocal<std::vector<std::string>> sequence;
    return sequence.Get();
}

void SceneLoader::OnCreate() {
    if (_function == Function::Creation) Load();
}

void SceneLoader::OnFirstFrame() {
    if (_function == Function::FirstFrame) Load();
}

void SceneLoader::Load() {
    if (_delay <= 0.0f) {
        LoadDelayed();
    } else {
        CallDelayed(_delay, [this] { LoadDelayed(); });
    }
}

void SceneLoader::LoadDelayed() {
    // Tested after the delay, so a scene requested during the wait counts too. Listeners are still
    // told, since the scene they wait for needs no further load.
    if (HasLoadedScene()) {
        DoneLoading();
        return;
    }
    CameraShaderTransition* transition = TypeReference<CameraShaderTransition>().Reference();
    // A cached transition switched off since could not run its covering, and would never
    // call back.
    if (transition == nullptr || !transition->IsActiveAndEnabled() ||
        _mode == sky::LoadSceneMode::Additive) {
        TransitionDone();
        return;
    }
    // Set before the transition starts. Within this class only Uncover clears it, so it stays set
    // after a successful load.
    CameraShaderTransition::DO_IN_TRANSITION() = true;
    // Remembered so that a failed load opens only a screen this loader covered; on the uncovered
    // path it stays unset and Uncover does nothing.
    _covering = transition;
    // The transition may outlive this loader (destroyed while the screen closes).
    transition->Show([self = sky::Ref<SceneLoader>(this)] {
        if (SceneLoader* loader = self.Get()) loader->TransitionDone();
    });
}

void SceneLoader::TransitionDone() {
    if (_method == Method::Async) {
        StartRoutine(LoadAsync());
    } else {
        LoadNormal();
    }
}

void SceneLoader::LoadNormal() {
    // Recorded before the load, because a single-mode load can destroy this loader and its _level
    // along with the old scene. A name that fails to load therefore stays in the record.
    LoadedSequence().push_back(_level.name);
    const sky::Ref<SceneLoader> self(this);
    const bool loaded = sky::SceneManager::LoadScene(_level.name, _mode) != nullptr;
    // Only locals may be used between the load and this test; members are gone if the loader was
    // replaced.
    if (!self) return;
    if (!loaded) Uncover();
    DoneLoading();
}

sky::Routine SceneLoader::LoadAsync() {
    LoadedSequence().push_back(_level.name);
    // The routine holds the request across frames and polls it once per frame. A finished request
    // without a scene means that the load failed.
    const std::shared_ptr<sky::SceneRequest> request =
        sky::SceneManager::LoadSceneAsync(_level.name, _mode);
    while (!request->isDone()) co_await sky::NextFrame();
    if (request->scene() == nullptr) Uncover();
    DoneLoading();
}

void SceneLoader::DoneLoading() { onSceneLoaded.Raise(); }

void SceneLoader::Uncover() {
    CameraShaderTransition* transition = _covering.Get();
    if (transition == nullptr) return;
    // Forgotten before Hide, so a further call cannot open the screen twice.
    _covering = nullptr;
    CameraShaderTransition::DO_IN_TRANSITION() = false;
    transition->Hide();
}

bool SceneLoader::HasLoadedScene() const {
    if (_onlyEverLoadOnce) {
        const std::vector<std::string>& sequence = LoadedSequence();
        if (std::find(sequence.begin(), sequence.end(), _level.name) != sequence.end()) return true;
    }
    // Without the once-only flag, a single-mode request is not skipped, which lets the current
    // scene be reloaded.
    return _mode == sky::LoadSceneMode::Additive && IsSceneLoaded(_level.name);
}

bool SceneLoader::IsSceneLoaded(std::string_view otherSceneName) {
    return sky::SceneManager::GetSceneByName(otherSceneName) != nullptr;
}

std::optional<std::string> SceneLoader::GetSceneNameLoadedXStepsBack(int stepsBack) {
    const std::vector<std::string>& sequence = LoadedSequence();
    // Values below 1 are rejected first, so the cast cannot wrap a negative number. After requests
    // A, B, C, 1 gives C, 3 gives A and 4 gives none.
    if (stepsBack < 1 || static_cast<size_t>(stepsBack) > sequence.size()) return std::nullopt;
    return sequence[sequence.size() - static_cast<size_t>(stepsBack)];
}

}  // namespace skystack
