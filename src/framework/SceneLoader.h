#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LevelInfo.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace skystack {

class CameraShaderTransition;

/// Loads one named scene: by itself when created or at its first frame, or when Load is
/// called. It can wait first, skip a scene requested before, cover the screen with the loaded
/// scenes' transition before a single-mode load (the new scene's transition then uncovers
/// it), and load in the background. Every loader shares one record of the scene names
/// requested during the run.
///
/// A name the scene manager cannot load logs its error there, leaves the loaded scenes as
/// they are and uncovers the screen again, so it never stays covered. A loader that its own
/// single-mode load replaced is gone with its scene and raises nothing.
class SceneLoader : public sky::Component {
    SKY_TYPE(SceneLoader)
  public:
    enum class Method { Normal = 0, Async = 1 };
    /// When the loader starts by itself.
    enum class Function { Creation = 0, FirstFrame = 1, None = 2 };

    /// Raised when a load is done, or skipped because the scene counts as loaded.
    sky::Event<> onSceneLoaded;

    /// Starts a load after the authored delay (at once when it is 0 or less). Each call
    /// schedules its own.
    void Load();
    void SetMethod(Method method) { _method = method; }
    const LevelInfo& GetLevelInfo() const { return _level; }
    void SetLevelInfo(const LevelInfo& levelInfo) { _level = levelInfo; }
    /// Whether the scene counts as loaded already: requested before when it is to be loaded
    /// once only, or (additive) among the loaded scenes.
    bool HasLoadedScene() const;

    /// Whether a scene named exactly `otherSceneName` is loaded.
    static bool IsSceneLoaded(std::string_view otherSceneName);
    /// The scene name requested `stepsBack` requests ago (1: the latest); none past the first
    /// request or below 1.
    static std::optional<std::string> GetSceneNameLoadedXStepsBack(int stepsBack);

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    static std::vector<std::string>& LoadedSequence();

    void LoadDelayed();
    void TransitionDone();
    void LoadNormal();
    sky::Routine LoadAsync();
    void DoneLoading();
    /// After a load that loaded nothing: opens the screen this loader covered.
    void Uncover();

    LevelInfo _level;
    sky::LoadSceneMode _mode = sky::LoadSceneMode::Single;
    Method _method = Method::Normal;
    Function _function = Function::Creation;
    float _delay = 0.0f;
    bool _onlyEverLoadOnce = false;
    sky::Ref<CameraShaderTransition> _covering;
};

}  // namespace skystack
