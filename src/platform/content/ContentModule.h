#pragma once

#include <filesystem>

#include "platform/audio/AudioClips.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/ContentReadContext.h"
#include "platform/content/DataAssets.h"
#include "platform/content/Preferences.h"
#include "platform/content/ResourceLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/EngineModule.h"

namespace sky {

/// Where content is read from and user data written to.
struct ContentSettings {
    /// The folder with Resources/, scenes/ and data/ (a --content option overrides it).
    std::filesystem::path contentRoot = SKYSTACK_CONTENT_DIR;
    /// The user data folder; empty means DefaultDataDirectory(appName) (a --data-dir option
    /// sets it).
    std::filesystem::path dataDirectory;
    /// The product's name for folders, which names the default user data folder.
    std::string appName;
};

/// An engine's content: its templates, data assets, sounds, scene loading and preferences. Polls
/// background loads at the start of each frame and writes changed preferences at most once
/// per frame (at its end), at Shutdown and when destroyed. Add one to every engine that loads
/// content; the static facades (ResourceLoader, DataAssets, AudioClips, SceneManager,
/// Preferences, Analytics) reach the current engine's.
class ContentModule final : public EngineModule, private ContentResolver {
  public:
    explicit ContentModule(ContentSettings settings = {});
    ~ContentModule() override;

    /// The current engine's content module, or nullptr.
    static ContentModule* Current();
    /// Current(), or nullptr after an error that names `operation`.
    static ContentModule* Require(const char* operation);

    const ContentPaths& paths() const { return _paths; }
    const std::filesystem::path& dataDirectory() const { return _dataDirectory; }
    TemplateCache& templates() { return _templates; }
    DataAssetStore& dataAssets() { return _dataAssets; }
    AudioClips& clips() { return _clips; }
    SceneLoading& scenes() { return _scenes; }
    PreferencesStore& preferences() { return _preferences; }
    /// Set once the analytics session has started (Analytics::Initialise).
    bool analyticsStarted() const { return _analyticsStarted; }
    void SetAnalyticsStarted() { _analyticsStarted = true; }

    void BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

  private:
    SceneObject* LoadTemplate(std::string_view path) override;
    DataAsset* FindDataAsset(std::string_view name) override;

    ContentPaths _paths;
    std::filesystem::path _dataDirectory;
    TemplateCache _templates;
    DataAssetStore _dataAssets;
    AudioClips _clips{_paths};
    SceneLoading _scenes;
    PreferencesStore _preferences;
    bool _analyticsStarted = false;
};

}  // namespace sky
