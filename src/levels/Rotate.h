#pragma once

#include "flow/RestartItem.h"
#include "levels/IUseCreatorSettings.h"
#include "platform/core/Math.h"

namespace skystack {

/// A hazard that turns steadily about its axes from its start rotation; the level's sawSpeed
/// scales it unless ignoreSawSpeed is set.
class Rotate : public RestartItem, public IUseCreatorSettings {
    SKY_TYPE(Rotate)
  public:
    /// Turning speed about x, y and z, degrees per second.
    sky::Vector3 speed;
    /// When set, the level's sawSpeed does not apply.
    bool ignoreSawSpeed = false;

    /// Turning time back to 0.
    void Restart() override { _passedTime = 0.0f; }
    /// Speed in effect = speed, times sawSpeed unless ignored, per axis.
    void UpdateSettings(const LevelCreatorSettings& settings) override;

  protected:
    // Without settings it turns at its authored speed rather than standing still.
    void OnCreate() override { _finalSpeed = speed; }
    void OnRestartItemFirstFrame() override;
    void OnFrame() override;

  private:
    sky::Vector3 _finalSpeed;
    float _passedTime = 0.0f;
    sky::Vector3 _startRotation;
};

}  // namespace skystack
