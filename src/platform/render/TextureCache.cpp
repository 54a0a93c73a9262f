#include "platform/render/TextureCache.h"

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/core/StartupTimes.h"
#include "platform/render/ContentName.h"

namespace sky {

TextureCache::TextureCache(RenderDevice& device, std::filesystem::path texturesDir)
    : _device(device), _dir(std::move(texturesDir)) {}

TextureCache::~TextureCache() {
    for (auto& [name, texture] : _textures) {
        if (texture.id != 0) _device.DestroyTexture(texture.id);
    }
}

const TextureCache::Texture* TextureCache::Get(std::string_view name) {
    const std::string key(name);
    if (auto it = _textures.find(key); it != _textures.end()) {
        return it->second.id != 0 ? &it->second : nullptr;
    }
    Texture& texture = _textures[key];
    if (!IsSafeContentName(name)) {
        Log::Warning("RENDER: texture name leaves the textures folder, ignored: " + key);
        return nullptr;
    }
    const StartupTimes::Scope timing("textures");
    const std::filesystem::path file = _dir / (key + ".png");
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Log::Warning("RENDER: cannot load texture " + file.string() + ": " + stbi_failure_reason());
        return nullptr;
    }
    texture.id = _device.CreateTexture(width, height, pixels, true);
    texture.width = width;
    texture.height = height;
    stbi_image_free(pixels);
    if (texture.id == 0) {
        Log::Warning("RENDER: the GPU refused texture " + file.string());
        return nullptr;
    }
    return &texture;
}

}  // namespace sky
