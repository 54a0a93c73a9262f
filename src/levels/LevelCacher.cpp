#include "levels/LevelCacher.h"

#include <algorithm>
#include <optional>

#include "levels/EraseAll.h"
#include "platform/content/ContentModule.h"
#include "platform/content/ResourceLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelCacher) {
    fields.Field("_cachedInThisSession", &LevelCacher::_cachedInThisSession);
}

namespace {

/// The template cache's entry for a segment path: the root, or nullptr when there is no
/// template; nullopt while the path has not been loaded.
std::optional<sky::SceneObject*> CachedTemplate(std::string_view levelPath) {
    sky::ContentModule* content = sky::ContentModule::Current();
    if (content == nullptr) return std::nullopt;
    return content->templates().Find(LevelCacher::ConvertPath(levelPath));
}

}  // namespace

LevelSegment* LevelCacher::GetSegment(std::string_view levelPath) const {
    const std::optional<sky::SceneObject*> root = CachedTemplate(levelPath);
    return root && *root != nullptr ? (*root)->GetComponent<LevelSegment>() : nullptr;
}

void LevelCacher::Cache(const std::string& levelPath) {
    if (CachedTemplate(levelPath)) return;
    sky::ResourceLoader::Load(ConvertPath(levelPath));
}

void LevelCacher::CacheAsync(const std::string& levelPath) {
    if (CachedTemplate(levelPath)) return;
    if (std::find(_queue.begin(), _queue.end(), levelPath) != _queue.end()) return;
    _queue.push_back(levelPath);
    LoadNextSegmentToCacheAsync();
}

std::string LevelCacher::ConvertPath(std::string_view levelPath) {
    constexpr std::string_view kResources = "Resources/";
    const size_t last = levelPath.rfind(kResources);
    std::string path(last == std::string_view::npos ? levelPath
                                                    : levelPath.substr(last + kResources.size()));
    EraseAll(path, sky::ResourceLoader::TemplateExtension());
    return path;
}

void LevelCacher::LoadNextSegmentToCacheAsync() {
    if (_isLoadingToCache || _queue.empty()) return;
    // An inactive cacher cannot run the routine; the queue waits for OnEnable.
    if (!IsActiveAndEnabled()) return;
    std::string next = std::move(_queue.front());
    _queue.pop_front();
    StartRoutine(LoadToCache(std::move(next)));
}

sky::Routine LevelCacher::LoadToCache(std::string levelPath) {
    auto request = sky::ResourceLoader::LoadAsync(ConvertPath(levelPath));
    _isLoadingToCache = true;
    _loadingPath = levelPath;
    do {
        co_await sky::NextFrame();
    } while (!request->isDone());
    if (request->result() == nullptr) sky::Log::Error("Asset was not found at " + levelPath);
    _cachedInThisSession.push_back(levelPath);
    _isLoadingToCache = false;
    _loadingPath.clear();
    LoadNextSegmentToCacheAsync();
}

void LevelCacher::OnEnable() { LoadNextSegmentToCacheAsync(); }

void LevelCacher::OnDisable() {
    // Deactivation stops the routine; the interrupted path goes back to the front so it
    // still loads, in its turn, when the cacher is active again.
    if (!_isLoadingToCache) return;
    _isLoadingToCache = false;
    if (std::find(_queue.begin(), _queue.end(), _loadingPath) == _queue.end()) {
        _queue.push_front(_loadingPath);
    }
    _loadingPath.clear();
}

}  // namespace skystack
