#include "levels/LevelCacher.h"

#include <algorithm>
#include <unordered_map>

#include "levels/EraseAll.h"
#include "platform/content/ResourceLoader.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelCacher) {
    fields.Field("_cachedInThisSession", &LevelCacher::_cachedInThisSession);
}

namespace {

struct TableEntry {
    sky::Ref<LevelSegment> segment;
    bool found = false;
};

/// One table for the engine, shared by every cacher and surviving scene loads.
std::unordered_map<std::string, TableEntry>& Table() {
    static sky::EngineLocal<std::unordered_map<std::string, TableEntry>> table;
    return table.Get();
}

/// An entry counts when it recorded a miss, or a template that is still alive: a template
/// released with its loader must be loaded again, not handed out.
bool HasUsableEntry(const std::string& levelPath) {
    const auto& table = Table();
    auto it = table.find(levelPath);
    return it != table.end() && (!it->second.found || it->second.segment);
}

void Store(const std::string& levelPath, sky::SceneObject* asset) {
    LevelSegment* segment = asset != nullptr ? asset->GetComponent<LevelSegment>() : nullptr;
    Table()[levelPath] = TableEntry{segment, segment != nullptr};
}

}  // namespace

LevelSegment* LevelCacher::GetSegment(std::string_view levelPath) const {
    const auto& table = Table();
    auto it = table.find(std::string(levelPath));
    return it == table.end() ? nullptr : it->second.segment.Get();
}

void LevelCacher::Cache(const std::string& levelPath) {
    if (HasUsableEntry(levelPath)) return;
    Store(levelPath, sky::ResourceLoader::Load(ConvertPath(levelPath)));
}

void LevelCacher::CacheAsync(const std::string& levelPath) {
    if (HasUsableEntry(levelPath)) return;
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
    sky::SceneObject* asset = request->result();
    if (asset == nullptr) sky::Log::Error("Asset was not found at " + levelPath);
    Store(levelPath, asset);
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
