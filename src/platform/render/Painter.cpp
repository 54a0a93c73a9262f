#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/ScreenGrade.h"
#include "platform/render/ScreenShade.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Triangulate.h"

namespace sky {

namespace {
constexpr size_t kMaxVertices = 0xFFFF;
constexpr int kMaxCorners = 16;

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    v.shapeX = a.shapeX + (b.shapeX - a.shapeX) * t;
    v.shapeY = a.shapeY + (b.shapeY - a.shapeY) * t;
    return v;
}

/// Keeps the part of a convex polygon on the inner side of one clip edge (Sutherland-Hodgman).
/// `axis` 0 clips x, 1 clips y; `keepBelow` keeps coordinates <= limit. Corners on the edge are
/// kept once, so that repeated cuts along grid lines never pile up copies of them.
int ClipEdge(const Vertex* in, int count, Vertex* out, int axis, float limit, bool keepBelow) {
    const auto outward = [&](const Vertex& v) {
        const float c = axis == 0 ? v.x : v.y;
        return keepBelow ? c - limit : limit - c;
    };
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        const float da = outward(a), db = outward(b);
        if (da <= 0.0f) out[n++] = a;
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f))
            out[n++] = Lerp(a, b, da / (da - db));
    }
    return n;
}

/// Whether four corners, in order around, make a rectangle with sides along the axes.
bool IsUprightRectangle(const Vertex* c) {
    return (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y) ||
           (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x);
}

/// Packs a rectangle's corner colours (in order around it) onto one plane, to the 8-bit level:
/// software rasterisers (llvmpipe) fill a rectangle whose colours are a plane on a fast path,
/// about twice as fast as two triangles. A shade bends a little over a piece (in alpha, where it
/// covers); spreading that bend over the corners moves each by a fraction of a level.
void PackAsPlane(Color (&colors)[kMaxCorners], Vertex* corners) {
    for (float Color::*channel : {&Color::r, &Color::g, &Color::b, &Color::a}) {
        const float bend =
            (colors[0].*channel + colors[2].*channel - colors[1].*channel - colors[3].*channel) *
            0.25f;
        colors[0].*channel -= bend;
        colors[2].*channel -= bend;
        colors[1].*channel += bend;
        colors[3].*channel += bend;
    }
    for (int i = 0; i < 3; ++i) corners[i].rgba = PackColor(colors[i]);
    // The last corner from the other three, so that rounding keeps them on the plane.
    uint32_t last = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto byte = [shift](const Vertex& v) {
            return static_cast<int>((v.rgba >> shift) & 0xFFu);
        };
        const int value =
            std::clamp(byte(corners[0]) + byte(corners[2]) - byte(corners[1]), 0, 255);
        last |= static_cast<uint32_t>(value) << shift;
    }
    corners[3].rgba = last;
}

/// A rectangle's corners, anticlockwise from the bottom-left.
void RectCorners(const Rect& rect, Vector2 (&corners)[4]) {
    corners[0] = {rect.x, rect.y};
    corners[1] = {rect.xMax(), rect.y};
    corners[2] = {rect.xMax(), rect.yMax()};
    corners[3] = {rect.x, rect.yMax()};
}

bool IsFullyTransparent(const Color& color) { return !(color.a > 0.0f); }

// A cut closer to a piece's edge than this, in pixels, changes nothing that shows.
constexpr float kThinnestCut = 0.5f;

// Pixels of bounding box from which a polygon is worth a draw call of its own.
constexpr float kLargePolygonPixels = 128.0f * 128.0f;
}  // namespace

Painter::Painter(RenderDevice& device, GlyphAtlas& atlas, TextureCache& textures)
    : _device(device), _atlas(atlas), _textures(textures) {}

void Painter::PushClip(const Rect& pixels) {
    _clips.push_back(_clips.empty() ? pixels : Rect::Intersect(_clips.back(), pixels));
}

void Painter::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

void Painter::SetGrade(const ScreenGrade* grade, float screenHeight) {
    _grade = grade != nullptr && !grade->empty() && screenHeight > 0.0f ? grade : nullptr;
    _gradeHeight = screenHeight;
}

void Painter::SetShade(const ScreenShade* shade, Vector2 screenSize) {
    _shading = {};
    if (shade == nullptr || shade->empty() || !(screenSize.x > 0.0f) || !(screenSize.y > 0.0f))
        return;
    _shading.shade = shade;
    _shading.screen = screenSize;
    _shading.piece = shade->PieceSize(screenSize);
}

void Painter::CoverWithShade(const ScreenShade& shade, Vector2 screenSize) {
    const Shading folded = _shading;
    SetShade(&shade, screenSize);
    if (shading()) {
        _shading.covers = true;
        UseBatch(Fill::Flat);
        Vector2 screen[4];
        RectCorners({0.0f, 0.0f, screenSize.x, screenSize.y}, screen);
        const uint32_t black = PackColor({0.0f, 0.0f, 0.0f, 1.0f});
        Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i].x = screen[i].x;
            corners[i].y = screen[i].y;
            corners[i].rgba = black;
        }
        AddConvex(corners, 4);
    }
    _shading = folded;
}

void Painter::UseBatch(Fill fill, TextureId texture) {
    if (fill == _fill && texture == _texture) return;
    Flush();
    _fill = fill;
    _texture = texture;
}

void Painter::Reserve(size_t vertexCount) {
    if (_vertices.size() + vertexCount > kMaxVertices) Flush();
}

void Painter::Flush() {
    if (_indices.empty()) {
        _vertices.clear();
        return;
    }
    _atlas.Upload();
    _device.DrawTriangles(_vertices, _indices, _fill, _texture);
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

void Painter::AddConvex(const Vertex* corners, int count) {
    Vertex bufferA[kMaxCorners];
    Vertex bufferB[kMaxCorners];
    const Vertex* poly = corners;
    if (!_clips.empty()) {
        const Rect& clip = _clips.back();
        if (clip.width <= 0.0f || clip.height <= 0.0f) return;
        std::copy(corners, corners + count, bufferA);
        count = ClipEdge(bufferA, count, bufferB, 0, clip.x, false);
        count = ClipEdge(bufferB, count, bufferA, 0, clip.xMax(), true);
        count = ClipEdge(bufferA, count, bufferB, 1, clip.y, false);
        count = ClipEdge(bufferB, count, bufferA, 1, clip.yMax(), true);
        poly = bufferA;
    }
    if (count < 3) return;
    if (_grade != nullptr) {
        AddGraded(poly, count);
    } else {
        AddShaded(poly, count);
    }
}

void Painter::AddGraded(const Vertex* corners, int count) {
    // Cut at the grade's rows, so that the corners' graded colours, interpolated, are the grade
    // itself; what lies above or below the screen is dropped on the way.
    float low = corners[0].y, high = corners[0].y;
    for (int i = 1; i < count; ++i) {
        low = std::min(low, corners[i].y);
        high = std::max(high, corners[i].y);
    }
    const int bands = static_cast<int>(_grade->rows.size()) - 1;
    const float bandHeight = _gradeHeight / static_cast<float>(bands);
    const int first = std::max(0, static_cast<int>(std::floor(low / bandHeight)));
    const int last = std::min(bands - 1, static_cast<int>(std::ceil(high / bandHeight)) - 1);
    for (int band = first; band <= last; ++band) {
        Vertex below[kMaxCorners];
        Vertex piece[kMaxCorners];
        int n = ClipEdge(corners, count, below, 1, static_cast<float>(band) * bandHeight, false);
        n = ClipEdge(below, n, piece, 1, static_cast<float>(band + 1) * bandHeight, true);
        if (n >= 3) AddShaded(piece, n);
    }
}

void Painter::AddShaded(const Vertex* corners, int count) {
    const ScreenShade* shade = _shading.shade;
    if (shade == nullptr) {
        Emit(corners, count);
        return;
    }
    Vector2 low{corners[0].x, corners[0].y};
    Vector2 high = low;
    for (int i = 1; i < count; ++i) {
        low = {std::min(low.x, corners[i].x), std::min(low.y, corners[i].y)};
        high = {std::max(high.x, corners[i].x), std::max(high.y, corners[i].y)};
    }
    const Rect box{low.x, low.y, high.x - low.x, high.y - low.y};
    const Vector2 screen = _shading.screen;
    const float piece = _shading.piece;
    const bool clear = shade->LeavesClear(box, screen);
    if (clear && _shading.covers) return;
    const int axis = box.width >= box.height ? 0 : 1;
    // Halve along the longer side at the line of a fixed screen grid nearest the middle: the
    // pieces' small errors then stay in place on the screen as things move, instead of
    // shimmering with them. Off the screen nothing shows, so nothing there needs cutting; a
    // piece no longer than a cell is small enough.
    const float from = axis == 0 ? low.x : low.y;
    const float to = axis == 0 ? high.x : high.y;
    const float cut = std::round((from + to) * 0.5f / piece) * piece;
    const bool onScreen =
        box.xMax() > 0.0f && box.x < screen.x && box.yMax() > 0.0f && box.y < screen.y;
    const bool small =
        !(to - from > piece) || !(cut > from + kThinnestCut && cut < to - kThinnestCut);
    if (small || !onScreen || clear) {
        Emit(corners, count);
        return;
    }
    Vertex half[kMaxCorners];
    int n = ClipEdge(corners, count, half, axis, cut, true);
    if (n >= 3) AddShaded(half, n);
    n = ClipEdge(corners, count, half, axis, cut, false);
    if (n >= 3) AddShaded(half, n);
}

void Painter::Emit(const Vertex* poly, int count) {
    Reserve(static_cast<size_t>(count));
    const auto base = static_cast<uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), poly, poly + count);
    if (_grade != nullptr || shading()) Recolour(&_vertices[base], count);
    for (int i = 1; i + 1 < count; ++i) {
        _indices.insert(_indices.end(), {base, static_cast<uint16_t>(base + i),
                                         static_cast<uint16_t>(base + i + 1)});
    }
}

void Painter::Recolour(Vertex* corners, int count) const {
    const ScreenShade* shade = _shading.shade;
    Color colors[kMaxCorners];
    for (int i = 0; i < count; ++i) {
        Color color = UnpackColor(corners[i].rgba);
        if (_grade != nullptr) color = _grade->Apply(color, corners[i].y / _gradeHeight);
        if (shade != nullptr) {
            const float factor = shade->Factor({corners[i].x, corners[i].y}, _shading.screen);
            if (_shading.covers) {
                color.a *= 1.0f - factor;
            } else {
                color = {color.r * factor, color.g * factor, color.b * factor, color.a};
            }
        }
        colors[i] = color;
    }
    if (shade != nullptr && count == 4 && IsUprightRectangle(corners)) {
        PackAsPlane(colors, corners);
        return;
    }
    for (int i = 0; i < count; ++i) corners[i].rgba = PackColor(colors[i]);
}

void Painter::AddQuad(const Vector2 (&localCorners)[4], const Vector2 (&uvs)[4], uint32_t rgba) {
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = _transform.Apply(localCorners[i]);
        corners[i].x = p.x;
        corners[i].y = p.y;
        corners[i].u = uvs[i].x;
        corners[i].v = uvs[i].y;
        corners[i].rgba = rgba;
    }
    AddConvex(corners, 4);
}

void Painter::AddShapeBox(const Rect& rect, float radiusUnits, bool ellipse, const Color& color) {
    if (IsFullyTransparent(color)) return;
    const float sx = _transform.ScaleX();
    const float sy = _transform.ScaleY();
    if (!(sx > 0.0f) || !(sy > 0.0f)) return;
    const Vector2 center = rect.center();
    const float halfW = std::abs(rect.width) * 0.5f;
    const float halfH = std::abs(rect.height) * 0.5f;
    if (halfW <= 0.0f || halfH <= 0.0f) return;
    float halfWPx = halfW * sx;
    float halfHPx = halfH * sy;
    // An ellipse is drawn as a circle in a frame squeezed to its shorter axis; its edge
    // softens a little along the longer one.
    const float shortest = std::min(halfWPx, halfHPx);
    const float squeezeX = ellipse ? shortest / halfWPx : 1.0f;
    const float squeezeY = ellipse ? shortest / halfHPx : 1.0f;
    const float radiusPx =
        ellipse ? shortest : std::clamp(radiusUnits * std::min(sx, sy), 0.0f, shortest);
    // Room outside the shape for its anti-aliased fringe, which ends half a pixel out.
    const float marginPx = 0.5f / std::min(squeezeX, squeezeY);
    UseBatch(Fill::Shapes);
    const uint32_t rgba = PackColor(color);
    Vertex corners[4];
    const float xs[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    const float ys[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        const Vector2 local{center.x + xs[i] * (halfW + marginPx / sx),
                            center.y + ys[i] * (halfH + marginPx / sy)};
        const Vector2 p = _transform.Apply(local);
        Vertex& v = corners[i];
        v.x = p.x;
        v.y = p.y;
        v.rgba = rgba;
        v.shapeX = xs[i] * (halfWPx + marginPx) * squeezeX;
        v.shapeY = ys[i] * (halfHPx + marginPx) * squeezeY;
        v.halfWidth = halfWPx * squeezeX;
        v.halfHeight = halfHPx * squeezeY;
        v.radius = radiusPx;
    }
    AddConvex(corners, 4);
}

void Painter::FillRect(const Rect& rect, const Color& color) {
    AddShapeBox(rect, 0.0f, false, color);
}

void Painter::FillFlatRect(const Rect& rect, const Color& color) {
    if (IsFullyTransparent(color)) return;
    Flush();
    UseBatch(Fill::Flat);
    Vector2 corners[4];
    RectCorners(rect, corners);
    AddQuad(corners, {}, PackColor(color));
    Flush();
}

void Painter::FillRoundedRect(const Rect& rect, float radius, const Color& color) {
    AddShapeBox(rect, radius, false, color);
}

void Painter::FillEllipse(const Rect& rect, const Color& color) {
    AddShapeBox(rect, 0.0f, true, color);
}

void Painter::FillTriangle(const Rect& rect, const Color& color) {
    const Vector2 points[3] = {
        {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.center().x, rect.yMax()}};
    FillPolygon(points, color);
}

bool Painter::IsLarge(std::span<const Vector2> points) const {
    Vector2 low = _transform.Apply(points[0]);
    Vector2 high = low;
    for (const Vector2& point : points.subspan(1)) {
        const Vector2 p = _transform.Apply(point);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return (high.x - low.x) * (high.y - low.y) > kLargePolygonPixels;
}

void Painter::FillPolygon(std::span<const Vector2> points, const Color& color) {
    if (IsFullyTransparent(color) || points.size() < 3) return;
    _scratchIndices.clear();
    if (!Triangulate(points, _scratchIndices)) return;
    // A polygon needs no shape frame, so it may join an open batch of shapes: a small one does,
    // sparing a draw call; a large one fills faster in a flat batch of its own.
    if (_fill != Fill::Shapes || _indices.empty() || IsLarge(points)) UseBatch(Fill::Flat);
    const uint32_t rgba = PackColor(color);
    for (size_t i = 0; i + 2 < _scratchIndices.size(); i += 3) {
        Vertex corners[3];
        for (int k = 0; k < 3; ++k) {
            const Vector2 p = _transform.Apply(points[_scratchIndices[i + static_cast<size_t>(k)]]);
            corners[k].x = p.x;
            corners[k].y = p.y;
            corners[k].rgba = rgba;
        }
        AddConvex(corners, 3);
    }
}

void Painter::DrawImage(const Rect& rect, std::string_view texture, const Color& tint,
                        const Rect& source) {
    if (IsFullyTransparent(tint)) return;
    const TextureCache::Texture* found = texture.empty() ? nullptr : _textures.Get(texture);
    if (found == nullptr) {
        FillRect(rect, tint);
        return;
    }
    UseBatch(Fill::Texture, found->id);
    Vector2 corners[4];
    RectCorners(rect, corners);
    const float u0 = source.x, u1 = source.xMax(), vTop = source.y, vBottom = source.yMax();
    const Vector2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    AddQuad(corners, uvs, PackColor(tint));
}

void Painter::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
    if (utf8.empty() || IsFullyTransparent(style.color) || !(style.size > 0.0f)) return;
    const float scale = _transform.ScaleY();
    if (!(scale > 0.0f)) return;
    const int pixelSize = TextLayout::PixelSize(style.size, scale);
    const float unitsPerPixel = style.size / static_cast<float>(pixelSize);
    TextBlock block;
    const Vector2 boxPx{box.width / unitsPerPixel, box.height / unitsPerPixel};
    if (!TextLayout::Layout(utf8, style.bold, pixelSize, boxPx, style.align, style.wrap, block))
        return;

    // Axis-aligned text at its raster size lands on whole pixels, so it stays sharp.
    Vector2 origin{box.x, box.y};
    const bool pixelAligned = _transform.b == 0.0f && _transform.c == 0.0f &&
                              std::abs(_transform.a * unitsPerPixel - 1.0f) < 0.02f &&
                              std::abs(_transform.d * unitsPerPixel - 1.0f) < 0.02f;
    if (pixelAligned) {
        const Vector2 px = _transform.Apply(origin);
        origin = {(std::round(px.x) - _transform.tx) / _transform.a,
                  (std::round(px.y) - _transform.ty) / _transform.d};
    }
    UseBatch(Fill::Texture, _atlas.texture());
    const uint32_t rgba = PackColor(style.color);
    for (const TextBlock::Glyph& glyph : block.glyphs) {
        const GlyphAtlas::Entry* entry =
            _atlas.Find(block.font, style.bold, pixelSize, glyph.codepoint);
        if (entry == nullptr) {  // the atlas is full: draw what uses it, then start it afresh
            Flush();
            _atlas.Clear();
            entry = _atlas.Find(block.font, style.bold, pixelSize, glyph.codepoint);
            if (entry == nullptr) continue;
        }
        if (entry->width == 0) continue;
        const float left = glyph.penX + static_cast<float>(entry->offsetX);
        const float top = glyph.lineTop - static_cast<float>(entry->offsetY);
        const float right = left + static_cast<float>(entry->width);
        const float bottom = top - static_cast<float>(entry->height);
        const auto at = [&](float x, float y) {
            return Vector2{origin.x + x * unitsPerPixel, origin.y + y * unitsPerPixel};
        };
        const Vector2 corners[4] = {at(left, bottom), at(right, bottom), at(right, top),
                                    at(left, top)};
        const Vector2 uvs[4] = {{entry->u0, entry->v1},
                                {entry->u1, entry->v1},
                                {entry->u1, entry->v0},
                                {entry->u0, entry->v0}};
        AddQuad(corners, uvs, rgba);
    }
}

}  // namespace sky
