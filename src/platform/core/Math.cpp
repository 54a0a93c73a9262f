/*
 * Builds, combines and applies rotations stored as quaternions, and blends colours. Euler composes
 * three AngleAxis turns and EulerAngles undoes that product, so the two must keep the same order;
 * a change to one breaks angles read back through the other. A near-zero axis or quaternion falls
 * back to Identity instead of being divided by a tiny length.
 */
#include "platform/core/Math.h"

namespace sky {

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const float len = axis.Length();
    if (len < 1e-9f) return Identity();
    const float half = degrees * kDeg2Rad * 0.5f;
    // Dividing by the length here lets callers pass an axis that is not normalised.
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotation order z, then x, then y: q = qy * qx * qz.
    const Quaternion qx = AngleAxis(xDeg, {1.0f, 0.0f, 0.0f});
    const Quaternion qy = AngleAxis(yDeg, {0.0f, 1.0f, 0.0f});
    const Quaternion qz = AngleAxis(zDeg, {0.0f, 0.0f, 1.0f});
    return qy * qx * qz;
}

static float WrapDegrees(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, which would break the
    // half-open range.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    const Quaternion q = Normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex = 0.0f;
    float ey = 0.0f;
    float ez = 0.0f;
    // Within about 0.26 degrees of x = 90 or -90, the y and z turns share an axis and cannot be
    // told apart, so the whole turn goes to y and z reads 0.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             kRad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             kRad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             kRad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-9f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(u×v) + 2u×(u×v)
    const Vector3 u{x, y, z};
    auto cross = [](const Vector3& a, const Vector3& b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    // This shortcut holds for a unit quaternion; with another length the result is no longer a
    // pure rotation.
    const Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    const float c = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c,
            a.a + (b.a - a.a) * c};
}

}  // namespace sky
