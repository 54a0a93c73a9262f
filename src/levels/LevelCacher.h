#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelSegment.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace skystack {

/// Loads segment templates into the engine's template cache, which every cacher shares, so
/// each path is read at most once. Loads at once (Cache) or in the background, one queued path
/// at a time, polled once per frame (CacheAsync).
class LevelCacher : public sky::Component {
    SKY_TYPE(LevelCacher)
  public:
    /// The segment template loaded for `levelPath`; nullptr when none is (yet) known.
    LevelSegment* GetSegment(std::string_view levelPath) const;
    /// Loads `levelPath` now unless it was loaded before (even when it had no template).
    void Cache(const std::string& levelPath);
    /// Queues a background load unless `levelPath` was loaded before or is queued already.
    void CacheAsync(const std::string& levelPath);
    /// The resource path of a segment path: what follows its last "Resources/", with every
    /// template extension removed.
    static std::string ConvertPath(std::string_view levelPath);

    /// Paths waiting for a background load, oldest first.
    const std::deque<std::string>& queue() const { return _queue; }
    /// Whether a background load is running.
    bool isLoadingToCache() const { return _isLoadingToCache; }
    /// Paths whose background load finished, in the order they finished.
    const std::vector<std::string>& cachedInThisSession() const { return _cachedInThisSession; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void LoadNextSegmentToCacheAsync();
    sky::Routine LoadToCache(std::string levelPath);

    std::deque<std::string> _queue;
    bool _isLoadingToCache = false;
    std::string _loadingPath;
    std::vector<std::string> _cachedInThisSession;
};

}  // namespace skystack
