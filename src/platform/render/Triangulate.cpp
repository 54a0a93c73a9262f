/*
 * Cuts a polygon into triangles by walking a ring of point indices and removing one corner at a
 * time. A corner goes when it is convex and no other ring point lies in its triangle, or, without
 * a triangle, when it is straight. The last three indices form the final triangle.
 */
#include "platform/render/Triangulate.h"

namespace sky {

namespace {
// Twice the signed area of abc: positive for a left turn at b, 0 for points on one line. (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs abc counter-clockwise. Points on an edge count as inside, so they block the ear too.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}
}  // namespace

bool Triangulate(std::span<const Vector2> points, std::vector<uint16_t>& out) {
    const size_t n = points.size();
    // The indices are 16 bits wide, which bounds the point count.
    if (n < 3 || n > 0xFFFF) return false;
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (area == 0.0f) return false;

    // Work counter-clockwise.
    std::vector<uint16_t> ring(n);
    // A negative area means clockwise input, so the indices are taken in reverse.
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint16_t>(area > 0.0f ? i : n - 1 - i);
    const size_t start = out.size();
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        // guard counts the corners tried since the last removal. Giving up drops only this call's
        // triples; what the caller had in `out` stays.
        if (guard++ > 2 * ring.size()) {  // no ear left: self-intersecting
            out.resize(start);
            return false;
        }
        const size_t m = ring.size();
        const uint16_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        const Vector2 a = points[ia], b = points[ib], c = points[ic];
        const float turn = Cross(a, b, c);
        if (turn == 0.0f) {  // a straight run: the middle point adds no triangle
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 0;
            i = i % ring.size();
            continue;
        }
        bool ear = turn > 0.0f;
        for (size_t k = 0; ear && k < m; ++k) {
            const uint16_t ip = ring[k];
            if (ip == ia || ip == ib || ip == ic) continue;
            if (InTriangle(points[ip], a, b, c)) ear = false;
        }
        if (ear) {
            out.insert(out.end(), {ia, ib, ic});
            // Index i now names the corner after the removed one; the modulo below wraps it to 0
            // when the last one went.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 0;
            i = i % ring.size();
        } else {
            i = (i + 1) % m;
        }
    }
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return true;
}

}  // namespace sky
