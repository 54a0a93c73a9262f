/*
 * The play state starts MoveCamera, a routine that raises the camera once per frame, while
 * OnLateFrame separately refits the width. Movement runs through _easedYPos, which is eased
 * towards a target and then copied to the transform, so the two must be changed together.
 */
#include "flow/CameraController.h"

#include "flow/GameController.h"
#include "flow/RestartController.h"
#include "levels/LevelCreator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "tower/DropItem.h"
#include "tower/Tower.h"

namespace skystack {

namespace {

// The share of the remaining way to the target covered each frame.
constexpr float kEasing = 0.2f;

}  // namespace

SKY_DEFINE_TYPE(CameraController) {
    fields.Inherit<PlayStateScript>();
    fields.Field("baseTower", &CameraController::baseTower);
    fields.Field("gameController", &CameraController::gameController);
    fields.Field("levelCreator", &CameraController::levelCreator);
    fields.Field("zoom", &CameraController::zoom);
}

void CameraController::OnPlayScriptFirstFrame() {
    _startPos = transform().position();
    _easedYPos = _startPos;
    if (_fit.ScreenChanged()) ScaleToWidth();
    RestartController::Enrol(*this);
}

void CameraController::OnLateFrame() {
    if (_fit.ScreenChanged()) ScaleToWidth();
}

void CameraController::ScaleToWidth() {
    // Subtracting makes the visible area smaller, so a larger zoom shows things bigger.
    if (sky::Camera* camera = sky::Camera::main())
        camera->orthographicSize = ViewWidth::OrthographicSize() - zoom;
}

void CameraController::StartPlaying() { AddPlayRoutine(StartRoutine(MoveCamera())); }

sky::Routine CameraController::MoveCamera() {
    for (;;) {
        // Death only holds the camera still; the loop keeps running and moves again once hasDied
        // turns false.
        if (!gameController || !gameController->hasDied()) {
            const sky::Vector3 p = transform().position();
            const float speed = levelCreator ? levelCreator->Settings().cameraSpeed : 0.0f;
            float targetY = p.y + sky::Time::deltaTime() * speed;
            DropItem* last = baseTower ? baseTower->GetLastConnect() : nullptr;
            if (last != nullptr) {
                const float blockY = last->transform().position().y;
                // The block counts only when it is less than _followOffset below the target, so a
                // low one never pulls the camera down. With the target at 10 and a block at 9, the
                // target becomes 11; a camera at 10 then moves to 10.2 this frame.
                if (blockY > targetY - _followOffset) targetY = blockY + _followOffset;
            }
            _easedYPos += (sky::Vector3{p.x, targetY, p.z} - _easedYPos) * kEasing;
            transform().SetPosition(_easedYPos);
        }
        co_await sky::NextFrame();
    }
}

void CameraController::Restart() {
    transform().SetPosition(_startPos);
    // MoveCamera eases from this value, not from the transform, so leaving it would throw the
    // camera back up on the next frame.
    _easedYPos = _startPos;
}

}  // namespace skystack
