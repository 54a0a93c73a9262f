/*
 * Small value types for positions, rotations and colours, with the scalar blends that go with
 * them. Vector operators return new values and the compound forms are written through them, so
 * each formula lives in one place. Equality compares fields exactly, with no tolerance for
 * rounding. The longer quaternion and colour functions are defined in Math.cpp, where Color::Lerp
 * relies on Mathf::Clamp01 from here.
 */
#pragma once

#include <cmath>

namespace sky {

/// Degrees ↔ radians.
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

/// A 2D vector in world units.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing distances, since it grows with Length but skips the square root.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float len = Length();
        // A vector too short to have a reliable direction gives zero, so callers cannot count on a
        // result of length 1.
        return len > 1e-6f ? Vector2{x / len, y / len} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

/// A 3D vector; the game uses x and y, z orders drawing only.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 fits where a Vector3 is expected; z becomes 0, so assigning a Vector2
    // to a Vector3 discards the z it had.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: widening is intended

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Multiplies axis by axis: (2, 3, 1) scaled by (4, 5, 1) is (8, 15, 1).
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

/// A rotation. Euler angles are in degrees, applied z, then x, then y (2D uses z only).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // 1, not 0, so that a default-constructed rotation is the identity.
    float w = 1.0f;

    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    // Flipping the vector part undoes a rotation only when the length is 1; normalise first if it
    // may have drifted.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    // The right operand acts first: for unit quaternions (a * b) * v equals a * (b * v), so
    // swapping the operands changes the rotation.
    Quaternion operator*(const Quaternion& q) const;
    Vector3 operator*(const Vector3& v) const;
};

/// An RGBA colour, each channel in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
    /// From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0. Bits above the low
        // 24 are masked off.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
};

/// Scalar helpers.
namespace Mathf {
// Expects lo <= hi. A NaN fails both comparisons and is returned as it is.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t is clamped, so the result does not run past b: Lerp(10, 20, 1.5) is 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Carries on past the ends: t = 1.5 between 10 and 20 gives 25.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) {
    // The equality test avoids dividing by zero on an empty range. A falling range works too: a =
    // 10, b = 0, v = 4 gives -6 / -10 = 0.6.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
/// GLSL's smoothstep: 0 at or below `from`, 1 at or above `to`, an S-curve between.
inline float SmoothStep(float from, float to, float v) {
    // Over 0 to 10, v = 2.5 gives t = 0.25 and then 0.0625 * 2.5, about 0.156.
    const float t = InverseLerp(from, to, v);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace Mathf

inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    const float c = Mathf::Clamp01(t);
    return a + (b - a) * c;
}

}  // namespace sky
