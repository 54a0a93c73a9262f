/*
 * Swings a marker along a sine of the trigger's clock and, when a press calls for it, clones a
 * block one step out from the marker. Each pass moves the clock, then the rotation, then reads the
 * input, so a block appears at the angle just set. A drop in turn pauses the clock, which holds
 * the swing still for a moment.
 */
#include "tower/DropMark.h"

#include <cmath>

#include "flow/GameController.h"
#include "framework/MathUtils.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "sound/RandomSound.h"
#include "tower/DropItem.h"

namespace skystack {

namespace {

// At rotation 0 the spawn point is straight above the marker.
constexpr float kSpawnAngleOffset = 270.0f;

}  // namespace

SKY_DEFINE_TYPE(DropMark) {
    fields.Field("speed", &DropMark::speed);
    fields.Field("dropEffect", &DropMark::dropEffect);
    fields.Field("dropItems", &DropMark::dropItems);
    fields.Field("gameController", &DropMark::gameController);
    fields.Field("dropSound", &DropMark::dropSound);
}

void DropMark::OnFrame() {
    // A press while the game is paused is no drop.
    if (sky::Time::gameTimeStopped()) return;
    if (gameController && gameController->hasDied()) return;
    const float dt = sky::Time::deltaTime();
    _trigger.AdvanceClock(dt);
    // In degrees, between -45 and 45: at clock 0.25 s and speed 4 the sine of 1 radian is 0.84,
    // which gives about 38.
    _currRotation = _maxAngle * std::sin(_trigger.accTime() * speed);
    transform().SetRotation(sky::Quaternion::Euler(0.0f, 0.0f, _currRotation));
    // Held is asked on each pass that gets this far, pressed or not, because it has to see
    // releases as well as presses.
    if (_trigger.AdvanceInput(dt, _press.Held(DropPress::Read()))) DropOne();
}

void DropMark::DropOne() {
    _trigger.PauseClock();
    if (dropSound) dropSound->Play(false);
    if (dropItems.empty() || !dropItems.front()) {
        sky::Log::Error("TOWER: the drop mark has no block template");
        return;
    }
    DropItem* block = sky::Engine::Current().Instantiate(*dropItems.front());
    if (block == nullptr) return;

    const sky::Vector2 offset =
        MathUtils::GetForceFromAngle(_currRotation - kSpawnAngleOffset, 1.0f);
    const sky::Vector3 marker = transform().position();
    const sky::Vector3 spawn{marker.x + offset.x, marker.y + offset.y, 0.0f};
    block->transform().SetPosition(spawn);
    if (dropEffect) {
        sky::SimpleAnimation* effect = sky::Engine::Current().Instantiate(*dropEffect);
        if (effect != nullptr) {
            effect->transform().SetPosition(spawn);
            effect->sceneObject().SetActive(true);
        }
    }
}

}  // namespace skystack
