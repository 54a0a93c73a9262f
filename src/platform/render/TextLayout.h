#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/TextStyle.h"

struct _TTF_Font;

namespace sky {

/// A text set into lines at one pixel size: where each glyph's pen starts, in pixels from the
/// box's bottom-left corner (y up).
struct TextBlock {
    struct Glyph {
        uint32_t codepoint = 0;
        float penX = 0.0f;
        float lineTop = 0.0f;
    };
    std::vector<Glyph> glyphs;
    _TTF_Font* font = nullptr;
    int pixelSize = 0;
    float width = 0.0f;   // widest line, pixels
    float height = 0.0f;  // all lines, pixels
};

/// Line breaking and alignment. Needs only the fonts, so it works headless.
class TextLayout {
  public:
    /// Sets `utf8` at `pixelSize` into a box of `boxPx` pixels (a zero box anchors the text
    /// at its corner or centre as `align` says). False when no font can be opened.
    static bool Layout(std::string_view utf8, bool bold, int pixelSize, Vector2 boxPx,
                       TextStyle::Align align, bool wrap, TextBlock& out);
    /// The size of the text's block in the style's units, where one unit is `pixelsPerUnit`
    /// pixels on screen. `wrapWidth` > 0 breaks lines to fit it (in the same units).
    static Vector2 Measure(std::string_view utf8, const TextStyle& style, float wrapWidth = 0.0f,
                           float pixelsPerUnit = 1.0f);
    /// The pixel size text of `size` units is rasterised at: rounded, 1..512.
    static int PixelSize(float size, float pixelsPerUnit);
    /// Decodes UTF-8; malformed bytes become U+FFFD.
    static void DecodeUtf8(std::string_view utf8, std::vector<uint32_t>& out);
};

}  // namespace sky
