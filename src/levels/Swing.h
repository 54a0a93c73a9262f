#pragma once

#include "flow/RestartItem.h"
#include "levels/IUseCreatorSettings.h"

namespace skystack {

/// A hazard that swings about z around its start angle, following a cosine; the level's
/// sawSpeed always scales it.
class Swing : public RestartItem, public IUseCreatorSettings {
    SKY_TYPE(Swing)
  public:
    /// Amplitude, degrees.
    float swingAngle = 0.0f;
    /// Half-cycles per second.
    float speed = 1.0f;
    /// Phase added to the motion, radians.
    float timeOffset = 0.0f;

    /// Motion time back to 0.
    void Restart() override { _passedTime = 0.0f; }
    /// Speed in effect = speed times sawSpeed.
    void UpdateSettings(const LevelCreatorSettings& settings) override;

  protected:
    void OnCreate() override { _finalSpeed = speed; }
    void OnRestartItemFirstFrame() override;
    void OnFrame() override;

  private:
    float _startRotationZ = 0.0f;
    float _finalSpeed = 1.0f;
    float _passedTime = 0.0f;
};

}  // namespace skystack
