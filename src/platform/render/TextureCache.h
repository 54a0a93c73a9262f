#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/RenderDevice.h"

namespace sky {

/// Sprite textures by name: PNG files below `<content>/textures/`, name without extension
/// ("blocks/stone" is textures/blocks/stone.png). Loaded on first use and kept.
class TextureCache {
  public:
    struct Texture {
        TextureId id = 0;
        int width = 0;
        int height = 0;
    };

    /// The device must outlive the cache.
    TextureCache(RenderDevice& device, std::filesystem::path texturesDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture, or nullptr when the name is unsafe, the file is missing or unreadable
    /// (warned once per name).
    const Texture* Get(std::string_view name);

  private:
    RenderDevice& _device;
    std::filesystem::path _dir;
    std::unordered_map<std::string, Texture> _textures;  // id 0: failed, not retried
};

}  // namespace sky
