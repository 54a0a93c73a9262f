#pragma once

#include "flow/RestartItem.h"
#include "levels/IUseCreatorSettings.h"
#include "platform/core/Math.h"

namespace skystack {

/// A hazard that slides back and forth along a line through its start position, following a
/// cosine; the level's sawSpeed scales it unless ignoreSawSpeed is set.
class MoveLeftToRight : public RestartItem, public IUseCreatorSettings {
    SKY_TYPE(MoveLeftToRight)
  public:
    /// Amplitude along x, world units.
    float moveDistanceX = 0.0f;
    /// Amplitude along y, world units.
    float moveDistanceY = 0.0f;
    /// Half-cycles per second.
    float speed = 1.0f;
    /// Phase added to the motion, radians.
    float timeOffset = 0.0f;
    /// When set, the level's sawSpeed does not apply.
    bool ignoreSawSpeed = false;

    /// Motion time back to 0.
    void Restart() override { _passedTime = 0.0f; }
    /// Speed in effect = speed, times sawSpeed unless ignored.
    void UpdateSettings(const LevelCreatorSettings& settings) override;

  protected:
    void OnCreate() override { _finalSpeed = speed; }
    void OnRestartItemFirstFrame() override;
    void OnFrame() override;

  private:
    sky::Vector3 _startPos;
    float _finalSpeed = 1.0f;
    float _passedTime = 0.0f;
};

}  // namespace skystack
