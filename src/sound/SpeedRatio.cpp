/*
 * Reduces a body's spin or movement to a share of a full-scale speed, with both measures ending in
 * the same guarded, capped division.
 */
#include "sound/SpeedRatio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack::SpeedRatio {

namespace {

float Ratio(float speed, float fullScale) {
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(fullScale > 0.0f)) return 0.0f;
    return std::min(1.0f, speed * (1.0f / fullScale));
}

}  // namespace

float Angular(const sky::Rigidbody2D* body, float fullScale) {
    if (body == nullptr) return 0.0f;
    return Ratio(std::fabs(body->angularVelocity()), fullScale);
}

float Linear(const sky::Rigidbody2D* body, float fullScale) {
    if (body == nullptr) return 0.0f;
    const sky::Vector2 v = body->velocity();
    // Takes the larger axis, not the vector's length: velocity (3, -4) with full scale 10 gives
    // 0.4, not 0.5.
    return Ratio(std::max(std::fabs(v.x), std::fabs(v.y)), fullScale);
}

void CheckFullScale(const sky::Component& owner, const char* field, float fullScale) {
    if (fullScale > 0.0f) return;
    sky::Log::Warning("SOUND: " + owner.sceneObject().Path() + " (" + owner.Type().Name() +
                      "): " + field + " must be above 0, not " + std::to_string(fullScale) +
                      "; its sound stays at speed 0");
}

}  // namespace skystack::SpeedRatio
