#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace skystack {

/// Keeps its object upright in the world whatever its parents do, so a label on a turning
/// part stays readable. Works in the late-frame hook, after every part has turned, which sleeps
/// while it is upright and nothing above it turns.
class DontRotate : public sky::Component, private sky::TransformWatcher {
    SKY_TYPE(DontRotate)
  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

  private:
    // Upright already while nothing above it turned since it was set so.
    void WorldPoseChanged() override;
    bool _upright = false;
};

}  // namespace skystack
