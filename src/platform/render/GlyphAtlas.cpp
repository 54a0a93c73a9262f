/*
 * Rasterises glyphs on demand into a CPU-side pixel buffer, packs them left to right on shelves,
 * and mirrors changed rows to one device texture. Find answers from the map or renders, places and
 * records a glyph, widening the dirty row range that Upload later sends. When Find returns nullptr
 * for lack of room, the caller must draw its queued quads before Clear, since they still refer to
 * the old texel positions.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>

#include "platform/render/Fonts.h"

namespace sky {

namespace {
constexpr int kPadding = 1;

// The font is not part of the key, so bold and pixelSize must together identify it. The size must
// stay below 2^30 to keep clear of the bold bit at 62.
uint64_t KeyOf(bool bold, int pixelSize, uint32_t codepoint) {
    return (static_cast<uint64_t>(bold) << 62) | (static_cast<uint64_t>(pixelSize) << 32) |
           codepoint;
}
}  // namespace

GlyphAtlas::GlyphAtlas(RenderDevice& device)
    : _device(device), _pixels(static_cast<size_t>(kSize) * kSize * 4, 0) {
    // Glyph texels are white; only alpha varies.
    for (size_t i = 0; i < _pixels.size(); i += 4)
        _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = 255;
    Clear();
    _texture = _device.CreateTexture(kSize, kSize, _pixels.data(), true);
    // CreateTexture already received the whole buffer, so the full dirty range left by Clear is
    // emptied.
    _dirtyTop = kSize;
    _dirtyBottom = 0;
}

GlyphAtlas::~GlyphAtlas() {
    if (_texture != 0) _device.DestroyTexture(_texture);
}

void GlyphAtlas::Clear() {
    _entries.clear();
    for (size_t i = 3; i < _pixels.size(); i += 4) _pixels[i] = 0;
    _shelfX = 0;
    _shelfY = 0;
    _shelfHeight = 0;
    _dirtyTop = 0;
    _dirtyBottom = kSize;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width + kPadding > kSize || height + kPadding > kSize) return false;
    // With 1000 columns used, a glyph 30 wide needs 1031 > 1024 and starts a new shelf below the
    // tallest glyph of this one.
    if (_shelfX + width + kPadding > kSize) {
        _shelfY += _shelfHeight + kPadding;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + height + kPadding > kSize) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + kPadding;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(_TTF_Font* font, bool bold, int pixelSize,
                                          uint32_t codepoint) {
    const uint64_t key = KeyOf(bold, pixelSize, codepoint);
    if (auto it = _entries.find(key); it != _entries.end()) return &it->second;

    GlyphBitmap bitmap = Fonts::Shared().Render(font, codepoint);
    Entry entry;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.offsetX = bitmap.offsetX;
    entry.offsetY = bitmap.offsetY;
    // A glyph without pixels takes no room but is still cached, so it is not rendered again.
    if (bitmap.width > 0) {
        int x = 0, y = 0;
        if (!Place(bitmap.width, bitmap.height, x, y)) return nullptr;
        for (int row = 0; row < bitmap.height; ++row) {
            for (int col = 0; col < bitmap.width; ++col) {
                _pixels[static_cast<size_t>(((y + row) * kSize + x + col) * 4 + 3)] =
                    bitmap.alpha[static_cast<size_t>(row * bitmap.width + col)];
            }
        }
        _dirtyTop = std::min(_dirtyTop, y);
        _dirtyBottom = std::max(_dirtyBottom, y + bitmap.height);
        constexpr float inv = 1.0f / kSize;
        entry.u0 = static_cast<float>(x) * inv;
        entry.v0 = static_cast<float>(y) * inv;
        entry.u1 = static_cast<float>(x + bitmap.width) * inv;
        entry.v1 = static_cast<float>(y + bitmap.height) * inv;
    }
    // Map nodes do not move on insertion, so the pointer stays valid until Clear.
    return &_entries.emplace(key, entry).first->second;
}

void GlyphAtlas::Upload() {
    if (_dirtyBottom <= _dirtyTop || _texture == 0) return;
    // Whole rows are sent because they are contiguous: range [30, 50) sends 20 rows from byte 30 *
    // 4096.
    _device.UpdateTexture(_texture, 0, _dirtyTop, kSize, _dirtyBottom - _dirtyTop,
                          _pixels.data() + static_cast<size_t>(_dirtyTop) * kSize * 4);
    _dirtyTop = kSize;
    _dirtyBottom = 0;
}

}  // namespace sky
