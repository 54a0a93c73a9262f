#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace sky {

/// An axis-aligned rectangle: x, y is the bottom-left corner (y up). In screen space the
/// units are pixels.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
    /// The overlap of two rectangles; zero-sized when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b);
    static constexpr Rect FromCenter(Vector2 c, Vector2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
};

/// A 2D affine map: p' = (a * x + c * y + tx, b * x + d * y + ty).
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    /// This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    /// How much a unit along local x / y grows.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    static constexpr Affine2 Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
};

/// One vertex as the GPU gets it: pixel position, texture coordinate, colour, and the shape
/// frame of a solid shape. Solid shapes (drawn without a texture) are rounded boxes the
/// fragment shader cuts out with an anti-aliased edge; textured triangles ignore the frame.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint32_t rgba = 0xFFFFFFFFu;  // r in the lowest byte
    float shapeX = 0.0f;          // pixels from the shape's centre, in its own frame
    float shapeY = 0.0f;
    float halfWidth = kUnbounded;  // the box's half extents in pixels
    float halfHeight = kUnbounded;
    float radius = 0.0f;  // corner radius in pixels

    /// Half extents that put every pixel well inside: solid with no edge (polygons).
    static constexpr float kUnbounded = 8192.0f;
};

/// Packs a colour into Vertex::rgba (channels clamped to 0..1).
uint32_t PackColor(const Color& color);
/// The colour packed in a Vertex::rgba.
Color UnpackColor(uint32_t rgba);

}  // namespace sky
