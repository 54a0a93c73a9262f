#pragma once

#include <functional>

#include "effects/CameraShader.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace skystack {

/// A screen transition: a full-screen shader whose "ratio" says how much of the screen it
/// covers (0 clear, 1 covered). Show and Hide move the ratio there over a fixed number of
/// frames and call back once done. Its camera draws only while the ratio is above 0, so a
/// clear transition costs nothing. A scene loaded behind a covered screen opens by itself:
/// the first transition to start after DO_IN_TRANSITION was set starts covered and uncovers.
class CameraShaderTransition : public CameraShader {
    SKY_TYPE(CameraShaderTransition)
  public:
    /// Coverage, 0..1.
    float ratio = 0.0f;
    /// Seconds of fixed frame steps per whole unit of coverage change.
    float speed = 0.5f;
    /// The camera that draws the transition; switched on only while the ratio is above 0.
    sky::Ref<sky::Camera> targetCamera;

    /// Shared by every transition of the running engine: when set, the next transition that
    /// starts opens from covered (and clears it).
    static bool& DO_IN_TRANSITION();

    /// Covers the screen, then calls `callback` (may be empty). Does not stop a running change.
    void Show(std::function<void()> callback = {});
    /// Uncovers the screen, then calls `callback` (may be empty).
    void Hide(std::function<void()> callback = {});
    /// Switches the target camera on when `r` > 0, off otherwise.
    void UpdateCameraToRatio(float r);
    /// Opens from covered when DO_IN_TRANSITION is set (clearing it); else starts clear.
    void EvaluateStartTransition();

    void UpdateShaderParams() override;

  protected:
    void OnFirstFrame() override;

  private:
    sky::Routine ChangeRatio(float newRatio, std::function<void()> callback);
};

}  // namespace skystack
