#pragma once

namespace sky {
class Component;
class Rigidbody2D;
}  // namespace sky

namespace skystack {

/// How fast a body moves as a share of an authored full-scale speed, from 0 to 1.
namespace SpeedRatio {

/// One of the measures below.
using Measure = float (*)(const sky::Rigidbody2D* body, float fullScale);

/// |angular velocity| (degrees per second) / `fullScale`, capped at 1. 0 without a body or
/// with a full scale that is not above 0.
float Angular(const sky::Rigidbody2D* body, float fullScale);
/// The larger of |velocity x| and |velocity y| (units per second) / `fullScale`, capped at 1.
/// 0 without a body or with a full scale that is not above 0.
float Linear(const sky::Rigidbody2D* body, float fullScale);
/// Warns, naming `owner` and `field`, when `fullScale` is not above 0: such a ratio reads 0.
void CheckFullScale(const sky::Component& owner, const char* field, float fullScale);

}  // namespace SpeedRatio

}  // namespace skystack
