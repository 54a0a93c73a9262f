/*
 * Loads PNG textures on first request and answers later requests from a map keyed by name, so this
 * cache tries the disk at most once for a name. Get stores an entry with id 0 before it checks
 * anything and fills it in after a successful read; a failed name therefore keeps its id 0 and
 * gives nullptr from then on, with no second warning. The destructor hands the created textures
 * back to the device.
 */
#include "platform/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/core/StartupTimes.h"
#include "platform/render/ContentName.h"
#include "platform/render/PngFile.h"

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
    // An unordered_map does not move its elements when it grows, so pointers returned earlier stay
    // valid while later names are added.
    Texture& texture = _textures[key];
    if (!IsSafeContentName(name)) {
        Log::Warning("RENDER: texture name leaves the textures folder, ignored: " + key);
        return nullptr;
    }
    const StartupTimes::Scope timing("textures");
    const std::filesystem::path file = _dir / (key + ".png");
    PngPicture picture;
    std::string error;
    if (!ReadPng(file, picture, error)) {
        Log::Warning("RENDER: cannot load texture " + file.string() + ": " + error);
        return nullptr;
    }
    texture.id = _device.CreateTexture(picture.width, picture.height, picture.rgba.data(), true);
    texture.width = picture.width;
    texture.height = picture.height;
    if (texture.id == 0) {
        Log::Warning("RENDER: the GPU refused texture " + file.string());
        return nullptr;
    }
    return &texture;
}

}  // namespace sky
