#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"

namespace skystack {

/// A headless engine with content, physics and silent audio, for the command-line tools
/// (--list, --dump-level, --check-content) that read content without playing.
class ToolSession {
  public:
    ToolSession(const std::filesystem::path& contentRoot, const std::filesystem::path& dataDir);
    sky::Engine& engine() { return _engine; }

  private:
    sky::Engine _engine;
};

}  // namespace skystack
