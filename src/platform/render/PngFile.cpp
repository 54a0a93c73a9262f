/*
 * Moves RGBA pictures between memory and PNG files through the stb libraries. Both directions
 * check the picture's sides before they convert any pixels, and both return false on failure.
 * Writing logs its reason, while reading hands it back as text for the caller to report.
 */
#include "platform/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>

#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

namespace sky {

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
              int height) {
    // Widening to size_t before multiplying keeps the product from overflowing int. A 2 x 3
    // picture needs 2 * 3 * 4 = 24 bytes; a longer buffer passes and its tail is ignored.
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
        // The message is logged first because the remove below overwrites `error`.
        Log::Error("RENDER: cannot write " + file.string() + ": " + error.message());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, PngPicture& out, std::string& error) {
    const FileText read = ReadFileText(file);
    if (!read.text) {
        error = read.error;
        return false;
    }
    const auto* bytes = reinterpret_cast<const stbi_uc*>(read.text->data());
    const int size = static_cast<int>(read.text->size());  // within int: files are capped
    int width = 0, height = 0, channels = 0;
    // Only the header is parsed here, so an oversized picture is refused before decoding allocates
    // memory for its pixels.
    if (stbi_info_from_memory(bytes, size, &width, &height, &channels) == 0) {
        error = std::string("is no picture stb can read: ") + stbi_failure_reason();
        return false;
    }
    if (width > kMaxPngSide || height > kMaxPngSide) {
        error = "is " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels, more than " + std::to_string(kMaxPngSide) + " on a side";
        return false;
    }
    // The final 4 makes stb expand or convert to RGBA whatever the file holds; `channels` still
    // receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes, size, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = std::string("cannot be decoded: ") + stbi_failure_reason();
        return false;
    }
    out.width = width;
    out.height = height;
    // `out` is touched only once decoding has succeeded, so a failed read leaves the caller's
    // picture as it was.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace sky
