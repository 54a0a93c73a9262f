/*
 * Ties the content stores to the engine's frame: background loads are polled as a frame begins and
 * changed preferences are saved as it ends. Static callers reach the running engine's module
 * through Current, or through Require when its absence is an error.
 */
#include "platform/content/ContentModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

namespace {
std::filesystem::path DataDirectoryOf(const ContentSettings& settings) {
    return settings.dataDirectory.empty() ? DefaultDataDirectory(settings.appName)
                                          : settings.dataDirectory;
}
}  // namespace

// Members are built in declaration order: _paths comes first because the stores take it, and
// _dataDirectory comes before the preferences file name derived from it. Only contentRoot has been
// moved from when DataDirectoryOf reads the settings.
ContentModule::ContentModule(ContentSettings settings)
    : _paths(std::move(settings.contentRoot)),
      _dataDirectory(DataDirectoryOf(settings)),
      _templates(_paths, *this),
      _dataAssets(_paths, *this),
      _scenes(_paths, *this),
      _preferences(_dataDirectory / "preferences.json") {
    // A missing folder is logged, not fatal; the module is still built.
    std::error_code error;
    if (!std::filesystem::is_directory(_paths.root(), error)) {
        Log::Error("CONTENT: the content folder " + _paths.root().string() + " does not exist");
    }
}

// Catches preference changes made after the last EndFrame or Shutdown.
ContentModule::~ContentModule() { _preferences.SaveIfChanged(); }

ContentModule* ContentModule::Current() { return Engine::CurrentModule<ContentModule>(); }

ContentModule* ContentModule::Require(const char* operation) {
    ContentModule* content = Current();
    if (content == nullptr) {
        Log::Error(std::string("CONTENT: ") + operation +
                   " needs a ContentModule in the running engine; add one at start-up");
    }
    return content;
}

void ContentModule::BeginFrame(Engine&) {
    _templates.Poll();
    _scenes.Poll();
}

void ContentModule::EndFrame(Engine&) { _preferences.SaveIfChanged(); }

void ContentModule::Shutdown(Engine&) { _preferences.Save(); }

SceneObject* ContentModule::LoadTemplate(std::string_view path) { return _templates.Load(path); }

DataAsset* ContentModule::FindDataAsset(std::string_view name) { return _dataAssets.Find(name); }

}  // namespace sky
