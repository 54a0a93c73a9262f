/*
 * Turns UTF-8 text into positioned glyphs for one font at one pixel size. Layout decodes the bytes
 * into codepoints, breaks them into lines, then goes down the lines with a pen that places a glyph
 * and moves on by advance and kerning. Positions are in pixels with y up, measured from the box's
 * bottom-left corner. Measure runs the same layout at a rounded pixel size and scales the result
 * back to units.
 */
#include "platform/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Fonts.h"

namespace sky {

namespace {
// Stands in for bytes that do not decode, so bad input still shows up as a glyph entry.
constexpr uint32_t kReplacement = 0xFFFD;

// One laid-out line: codepoints begin up to but not including end, with the width in pixels. The
// space or '\n' that ended it is outside the range.
struct Line {
    size_t begin = 0;  // into the codepoints
    size_t end = 0;
    float width = 0.0f;
};

// Adds advances plus the kerning between neighbours inside the range. Layout moves its pen by the
// same sums, so a right-aligned line ends at the box edge, give or take the rounding of its start.
float Width(Fonts& fonts, TTF_Font* font, const std::vector<uint32_t>& cps, size_t begin,
            size_t end) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) width += static_cast<float>(fonts.Kerning(font, cps[i - 1], cps[i]));
        width += static_cast<float>(fonts.Advance(font, cps[i]));
    }
    return width;
}

/// Splits into lines at '\n' and, when wrapping, at the last space that keeps a line within
/// maxWidth.
void BreakLines(Fonts& fonts, TTF_Font* font, const std::vector<uint32_t>& cps, bool wrap,
                float maxWidth, std::vector<Line>& lines) {
    size_t start = 0;
    // Uses <= so that empty text still gives one empty line and a trailing '\n' gives an empty
    // last line: "a\n" has 2 codepoints, and the pass with start = 2 adds that line.
    while (start <= cps.size()) {
        size_t paragraphEnd = start;
        while (paragraphEnd < cps.size() && cps[paragraphEnd] != '\n') ++paragraphEnd;
        size_t lineStart = start;
        while (true) {
            size_t lineEnd = paragraphEnd;
            if (wrap && maxWidth > 0.0f) {
                size_t lastFit = lineStart;
                // Tries each space and the paragraph's end as a break. With 10-pixel characters,
                // no kerning and maxWidth 50, "aa bb cc" measures 20 at index 2, 50 at index 5 and
                // 80 at index 8, so lastFit is 5 and the next line starts at 6.
                for (size_t i = lineStart; i <= paragraphEnd; ++i) {
                    if (i != paragraphEnd && cps[i] != ' ') continue;
                    if (i > lineStart && Width(fonts, font, cps, lineStart, i) > maxWidth) break;
                    lastFit = i;
                }
                if (lastFit > lineStart)
                    lineEnd = lastFit;
                else {  // a single word wider than the box stays whole
                    lineEnd = lineStart;
                    while (lineEnd < paragraphEnd && cps[lineEnd] != ' ') ++lineEnd;
                }
            }
            lines.push_back({lineStart, lineEnd, Width(fonts, font, cps, lineStart, lineEnd)});
            if (lineEnd >= paragraphEnd) break;
            lineStart = lineEnd + 1;  // the space that broke the line is dropped
        }
        start = paragraphEnd + 1;
    }
}
}  // namespace

// The lead byte gives the number of continuation bytes, and each of those adds six bits: C3 A9
// starts with 3, then (3 << 6) | 0x29 gives 0xE9.
void TextLayout::DecodeUtf8(std::string_view utf8, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte, or a lead of 0xF8 and above, costs one replacement and
            // one byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the loop below from reading past the end; the unfinished sequence becomes a single
        // replacement.
        if (i + static_cast<size_t>(extra) >= utf8.size()) {  // cut short at the end
            out.push_back(kReplacement);
            break;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Surrogates and values above 0x10FFFF are not characters. Only the lead byte is skipped,
        // so the bytes after it are decoded afresh: C3 41 gives a replacement and then 'A'.
        if (!valid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

int TextLayout::PixelSize(float size, float pixelsPerUnit) {
    const float px = size * pixelsPerUnit;
    // Written as a negation so that NaN also ends up at size 1.
    if (!(px > 0.0f)) return 1;
    return std::clamp(static_cast<int>(std::lround(px)), 1, 512);
}

bool TextLayout::Layout(std::string_view utf8, bool bold, int pixelSize, Vector2 boxPx,
                        TextStyle::Align align, bool wrap, TextBlock& out) {
    out.glyphs.clear();
    out.width = out.height = 0.0f;
    Fonts& fonts = Fonts::Shared();
    TTF_Font* font = fonts.Get(bold, pixelSize);
    // Font and size are set before the check, so a failed layout leaves a block with no glyphs,
    // zero size and a null font.
    out.font = font;
    out.pixelSize = pixelSize;
    if (font == nullptr) return false;

    // Kept per thread so that their memory is reused; both are refilled before use.
    thread_local std::vector<uint32_t> cps;
    thread_local std::vector<Line> lines;
    DecodeUtf8(utf8, cps);
    lines.clear();
    BreakLines(fonts, font, cps, wrap, boxPx.x, lines);

    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    out.height = lineSkip * static_cast<float>(lines.size());
    for (const Line& line : lines) out.width = std::max(out.width, line.width);

    const int vertical = TextStyle::Vertical(align);
    // The top edge of the first line, with y up. Centred, a 40-pixel block in a 100-pixel box
    // starts at (100 + 40) / 2 = 70 and reaches down to 30; a block taller than the box sticks out
    // equally at both ends.
    const float blockTop = vertical > 0    ? boxPx.y
                           : vertical == 0 ? (boxPx.y + out.height) * 0.5f
                                           : out.height;
    const int horizontal = TextStyle::Horizontal(align);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float pen = horizontal < 0    ? 0.0f
                    : horizontal == 0 ? (boxPx.x - line.width) * 0.5f
                                      : boxPx.x - line.width;
        // Puts the line's start on a whole pixel: a 40-pixel line centred in 101 pixels would
        // start at 30.5 and moves to 31.
        pen = std::round(pen);
        const float lineTop = std::round(blockTop - lineSkip * static_cast<float>(l));
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) pen += static_cast<float>(fonts.Kerning(font, cps[i - 1], cps[i]));
            out.glyphs.push_back({cps[i], pen, lineTop});
            pen += static_cast<float>(fonts.Advance(font, cps[i]));
        }
    }
    return true;
}

// With size 2 at 6.2 pixels per unit, 12.4 rounds to 12 pixels and one pixel counts as 2 / 12
// units. A wrapWidth of 10 then becomes 60 pixels, not 62, which keeps the wrapping in step with
// the rounded glyphs.
Vector2 TextLayout::Measure(std::string_view utf8, const TextStyle& style, float wrapWidth,
                            float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0f)) return {};
    const int pixelSize = PixelSize(style.size, pixelsPerUnit);
    // Glyph metrics at the rounded size, scaled back so the text is exactly style.size tall.
    const float unitsPerPixel = style.size / static_cast<float>(pixelSize);
    TextBlock block;
    const float wrapPx = wrapWidth > 0.0f ? wrapWidth / unitsPerPixel : 0.0f;
    // The box height of 0 does no harm, because it only shifts glyph positions and the block's
    // width and height do not depend on it.
    if (!Layout(utf8, style.bold, pixelSize, {wrapPx, 0.0f}, TextStyle::Align::TopLeft,
                style.wrap && wrapPx > 0.0f, block)) {
        return {};
    }
    return {block.width * unitsPerPixel, block.height * unitsPerPixel};
}

}  // namespace sky
