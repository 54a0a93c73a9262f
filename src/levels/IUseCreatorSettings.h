#pragma once

#include "levels/LevelCreatorSettings.h"

namespace skystack {

/// A component in a segment that adapts to the level's settings. The level creator calls
/// UpdateSettings once per clone, after the creation hook and before the first frame.
class IUseCreatorSettings {
  public:
    virtual ~IUseCreatorSettings() = default;
    /// Takes what it needs from `settings`; the record is not kept.
    virtual void UpdateSettings(const LevelCreatorSettings& settings) = 0;
};

}  // namespace skystack
