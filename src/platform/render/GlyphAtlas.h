#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

struct _TTF_Font;

namespace sky {

/// Glyphs packed into one RGBA texture (white, with the glyph in alpha), so every text
/// shares one texture. Glyphs are added on first use; when the texture is full the owner
/// flushes its batch and calls Clear.
class GlyphAtlas {
  public:
    struct Entry {
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // v0 at the glyph's top
        int width = 0;
        int height = 0;
        int offsetX = 0;  // from the pen, pixels
        int offsetY = 0;  // from the line top, pixels down
    };

    static constexpr int kSize = 1024;

    /// The device must outlive the atlas.
    explicit GlyphAtlas(RenderDevice& device);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph of `codepoint` in `font` (rendered at `pixelSize`, `bold`); nullptr when
    /// the atlas has no room left for it.
    const Entry* Find(_TTF_Font* font, bool bold, int pixelSize, uint32_t codepoint);
    /// Sends pixels added since the last upload to the texture. Call before drawing.
    void Upload();
    /// Drops every glyph.
    void Clear();

    TextureId texture() const { return _texture; }

  private:
    bool Place(int width, int height, int& x, int& y);

    RenderDevice& _device;
    TextureId _texture = 0;
    std::vector<uint8_t> _pixels;  // kSize * kSize * 4
    std::unordered_map<uint64_t, Entry> _entries;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    int _dirtyTop = kSize;  // rows [_dirtyTop, _dirtyBottom) await upload
    int _dirtyBottom = 0;
};

}  // namespace sky
