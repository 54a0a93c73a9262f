#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sky {

/// Writes RGBA rows (top row first) as a PNG file. False, with a logged error, on failure.
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
              int height);

/// Widest and tallest picture read: what GL ES 2 devices commonly take as a texture, and a
/// bound on the memory a hostile file can ask for.
inline constexpr int kMaxPngSide = 4096;

/// An RGBA picture, top row first.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// Reads a PNG file as RGBA. False, with the reason in `error`, when the file cannot be read,
/// is no PNG, or is wider or taller than kMaxPngSide.
bool ReadPng(const std::filesystem::path& file, PngPicture& out, std::string& error);

}  // namespace sky
