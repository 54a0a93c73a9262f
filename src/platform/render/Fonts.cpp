/*
 * Opens fonts through SDL2_ttf on demand and turns single glyphs into cropped alpha bitmaps. Get
 * starts the library on its first cache miss and remembers each result by weight and size,
 * failures included. The measuring and rendering methods take a font that Get returned, which must
 * not be null.
 */
#include "platform/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimes.h"

namespace sky {

Fonts& Fonts::Shared() {
    // Closed with the engine that opened them, so no engine finds another's fonts.
    static EngineLocal<std::unique_ptr<Fonts>> fonts;
    std::unique_ptr<Fonts>& library = fonts.Get();
    if (!library) library.reset(new Fonts());
    return *library;
}

Fonts::~Fonts() {
    // Get opens fonts only after a successful start, so without one there is nothing to close.
    if (!_initialised) return;
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    // Comes after the fonts are closed, since closing one needs the library still running.
    TTF_Quit();
}

bool Fonts::EnsureInitialised() {
    if (_initialised) return true;
    // A failed start is not tried again, so the warning appears once.
    if (_failed) return false;
    if (TTF_Init() != 0) {
        _failed = true;
        Log::Warning(std::string("RENDER: text is disabled, SDL2_ttf did not start: ") +
                     TTF_GetError());
        return false;
    }
    _initialised = true;
    return true;
}

TTF_Font* Fonts::Get(bool bold, int pixelSize) {
    // Clamped before the key is made, so sizes 512 and 600 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(bold, pixelSize);
    // May return a remembered nullptr.
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const StartupTimes::Scope timing("fonts");
    if (!EnsureInitialised()) return nullptr;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
    if (font == nullptr && !_warnedMissing[bold ? 1 : 0]) {
        _warnedMissing[bold ? 1 : 0] = true;
        Log::Warning(std::string("RENDER: cannot open font ") + (bold ? kBoldPath : kRegularPath) +
                     " (install fonts-dejavu-core): " + TTF_GetError());
    }
    if (font != nullptr) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts.emplace(key, font);  // a failed open is remembered too
    return font;
}

// A glyph whose metrics cannot be read takes no room.
int Fonts::Advance(TTF_Font* font, uint32_t codepoint) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
    return advance;
}

int Fonts::Kerning(TTF_Font* font, uint32_t previous, uint32_t codepoint) {
    return TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint);
}

GlyphBitmap Fonts::Render(TTF_Font* font, uint32_t codepoint) {
    GlyphBitmap glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(font, codepoint) ||
        TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return glyph;
    }
    // Drawn in white, so that only the alpha channel carries the shape.
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return glyph;
    // RGBA32 puts alpha in the fourth byte on any byte order, which alphaAt relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return glyph;

    // The surface is a cell one line high whose left edge is the pen, moved left by a
    // negative bearing; crop it to the inked pixels.
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto alphaAt = [&](int x, int y) { return pixels[y * rgba->pitch + x * 4 + 3]; };
    // The bounds start inside out; a glyph without ink leaves right at -1 and the bitmap empty.
    int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left) {
        glyph.width = right - left + 1;
        glyph.height = bottom - top + 1;
        // With minX = -2 and ink from column 0 the offset is -2; with minX = 3 the cell starts at
        // the pen and left alone gives 3.
        glyph.offsetX = std::min(minX, 0) + left;
        glyph.offsetY = top;
        glyph.alpha.resize(static_cast<size_t>(glyph.width * glyph.height));
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                glyph.alpha[static_cast<size_t>(y * glyph.width + x)] = alphaAt(left + x, top + y);
            }
        }
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace sky
