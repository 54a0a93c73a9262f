#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace sky {

/// A glyph drawn into a small alpha bitmap, placed relative to the pen on the line's top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;             // from the pen position, pixels, right
    int offsetY = 0;             // from the line's top, pixels, down
    std::vector<uint8_t> alpha;  // width * height, top row first
};

/// DejaVu Sans (regular and bold) through SDL2_ttf, opened once per pixel size and kept for
/// the engine's life. Works without a window or GL, so text can be measured headless. Main
/// thread only.
class Fonts {
  public:
    /// The running engine's library.
    static Fonts& Shared();

    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The font at `pixelSize` (clamped to 1..512); nullptr (after one logged warning) when
    /// the font file or SDL2_ttf cannot be used. Owned by the library.
    _TTF_Font* Get(bool bold, int pixelSize);
    /// Horizontal advance of `codepoint`, pixels.
    int Advance(_TTF_Font* font, uint32_t codepoint);
    /// Kerning between two codepoints, pixels (usually <= 0).
    int Kerning(_TTF_Font* font, uint32_t previous, uint32_t codepoint);
    /// Renders one glyph; an empty bitmap for blanks and glyphs the font lacks.
    GlyphBitmap Render(_TTF_Font* font, uint32_t codepoint);

    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  private:
    Fonts() = default;
    bool EnsureInitialised();

    std::map<std::pair<bool, int>, _TTF_Font*> _fonts;
    bool _initialised = false;
    bool _failed = false;
    bool _warnedMissing[2] = {false, false};
};

}  // namespace sky
