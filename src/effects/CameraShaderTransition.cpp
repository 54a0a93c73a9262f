/*
 * Moves a coverage ratio to 0 or 1 in a routine that takes one step per frame, while
 * UpdateShaderParams hands the current ratio to the shader. Show, Hide and the opening of a new
 * scene all start the same ChangeRatio. That routine also switches the target camera and calls
 * back at the end.
 */
#include "effects/CameraShaderTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineLocal.h"
#include "platform/core/Time.h"

namespace skystack {

namespace {

/// The step a transition assumes when the application sets no target frame rate.
constexpr int kFallbackFrameRate = 30;

}  // namespace

SKY_DEFINE_TYPE(CameraShaderTransition) {
    fields.Inherit<CameraShader>();
    fields.Field("ratio", &CameraShaderTransition::ratio).Range(0.0, 1.0);
    fields.Field("speed", &CameraShaderTransition::speed);
    fields.Field("targetCamera", &CameraShaderTransition::targetCamera);
}

bool& CameraShaderTransition::DO_IN_TRANSITION() {
    static sky::EngineLocal<bool> flag;
    return flag.Get();
}

void CameraShaderTransition::OnFirstFrame() {
    if (sky::Camera* camera = targetCamera.Get()) camera->SetEnabled(false);
    EvaluateStartTransition();
}

void CameraShaderTransition::EvaluateStartTransition() {
    if (DO_IN_TRANSITION()) {
        // Cleared at once, so one request opens one transition and later ones start clear.
        DO_IN_TRANSITION() = false;
        ratio = 1.0f;
        StartRoutine(ChangeRatio(0.0f, {}));
    } else {
        ratio = 0.0f;
    }
}

void CameraShaderTransition::Show(std::function<void()> callback) {
    StartRoutine(ChangeRatio(1.0f, std::move(callback)));
}

void CameraShaderTransition::Hide(std::function<void()> callback) {
    StartRoutine(ChangeRatio(0.0f, std::move(callback)));
}

void CameraShaderTransition::UpdateCameraToRatio(float r) {
    sky::Camera* camera = targetCamera.Get();
    if (camera == nullptr) return;
    const bool on = r > 0.0f;
    if (camera->enabled() != on) camera->SetEnabled(on);
}

void CameraShaderTransition::UpdateShaderParams() { SetFloat("ratio", ratio); }

sky::Routine CameraShaderTransition::ChangeRatio(float newRatio, std::function<void()> callback) {
    const int target = sky::Time::targetFrameRate();
    const float frameTime = 1.0f / static_cast<float>(target > 0 ? target : kFallbackFrameRate);
    // The time shrinks with the distance left: at speed 0.5 a full change takes 0.5 seconds, a
    // half change 0.25. With no distance left the loop is skipped, which also avoids the division
    // by zero, and the callback comes without waiting a frame.
    const float totalTime = std::fabs(ratio - newRatio) * speed;
    // Fixed steps, not measured time: a transition always takes the same number of frames.
    float accTime = 0.0f;
    while (accTime < totalTime) {
        const float t = std::clamp(accTime * (1.0f / totalTime), 0.0f, 1.0f);
        // The share t applies to the current ratio, not the starting one, so the change runs ahead
        // of a straight line: 0 to 1 in five steps gives 0, 0.2, 0.52, 0.808, 0.9616.
        ratio = ratio + (newRatio - ratio) * t;
        UpdateCameraToRatio(ratio);
        co_await sky::NextFrame();
        accTime += frameTime;
    }
    // The loop stops short of the goal; the exact value matters because the camera goes off only
    // at 0.
    ratio = newRatio;
    UpdateCameraToRatio(newRatio);
    if (callback) callback();
}

}  // namespace skystack
