#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sky {

/// Writes RGBA rows (top row first) as a PNG file. False, with a logged error, on failure.
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
              int height);

}  // namespace sky
