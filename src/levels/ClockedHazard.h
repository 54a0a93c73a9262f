#pragma once

#include "flow/RestartItem.h"
#include "levels/HazardClock.h"
#include "levels/IUseCreatorSettings.h"
#include "levels/ViewRange.h"
#include "platform/core/Math.h"

namespace skystack {

/// Base of hazards whose pose is a function of their own clock: the clock goes back to 0 at
/// a restart and keeps running while the hazard is too far from the view for its pose to be
/// written, the hazard then asleep; the level's sawSpeed scales the motion unless the subclass
/// opts out.
class ClockedHazard : public RestartItem, public IUseCreatorSettings {
  public:
    /// Clock back to 0.
    void Restart() override;
    /// Keeps the level's sawSpeed as the motion's scale, or 1 when FollowsSawSpeed() is false.
    void UpdateSettings(const LevelCreatorSettings& settings) override;

  protected:
    /// Whether the level's sawSpeed scales this hazard's motion.
    virtual bool FollowsSawSpeed() const = 0;
    /// The point that must be near the view for the pose to be written; by default the
    /// object's world position, read again only after it changed. It must not change while
    /// the pose is not written, unless the object is moved.
    virtual sky::Vector3 ViewPoint() const;
    /// Writes the pose `passedTime` seconds into the motion, the speeds scaled by `speedScale`.
    virtual void WritePose(float passedTime, float speedScale) = 0;

  private:
    void OnEnable() final;
    void OnDisable() final;
    void OnFrame() final;
    void LeaveClock(float readingKept);

    // Without settings the hazard moves at its authored speed rather than standing still.
    float _speedScale = 1.0f;
    // The clock joined in the first frame hook after a start or restart, from _startTime.
    HazardClock* _clock = nullptr;
    float _startTime = 0.0f;
    FarSleep _sleep;
};

}  // namespace skystack
