#include "platform/render/PngFile.h"

#include <stb_image_write.h>

#include <cstdio>

#include "platform/core/Log.h"

namespace sky {

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
              int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("RENDER: no picture to write to " + file.string());
        return false;
    }
    // Written beside the target and renamed, so a failed write never leaves half a file.
    std::filesystem::path partial = file;
    partial += ".partial";
    if (stbi_write_png(partial.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("RENDER: cannot write " + file.string());
        std::remove(partial.string().c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        Log::Error("RENDER: cannot write " + file.string() + ": " + error.message());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace sky
