/*
 * Runs a routine during play that passes each frame's time and input to the trigger and makes a
 * block whenever it answers true. A drop first gives its feedback (clock pause, sound, character
 * animation and particles), then picks a template, clones it and places the clone. The press state
 * is cleared at each start of play, while the trigger and the block number carry on.
 */
#include "tower/Dropper.h"

#include <algorithm>
#include <string>

#include "flow/Character.h"
#include "flow/GameController.h"
#include "flow/ViewWidth.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "sound/RandomSound.h"
#include "tower/DropItem.h"

namespace skystack {

namespace {

// Height above the dropper at which its blocks appear, world units.
constexpr float kDropHeight = 1.92f;

}  // namespace

SKY_DEFINE_TYPE(Dropper) {
    fields.Inherit<PlayStateScript>();
    fields.Field("speed", &Dropper::speed);
    fields.Field("_dropEffect", &Dropper::_dropEffect);
    fields.Field("dropItems", &Dropper::dropItems);
    fields.Field("gameController", &Dropper::gameController);
    fields.Field("dropSound", &Dropper::dropSound);
    fields.Field("character", &Dropper::character);
}

void Dropper::StartPlaying() {
    // A press on the card that started the level, or one held from before, is not a drop.
    _press.Forget();
    // The loop has no exit of its own; ending it is left to whoever holds the routine.
    AddPlayRoutine(StartRoutine(DropNewBlocks()));
}

sky::Routine Dropper::DropNewBlocks() {
    for (;;) {
        // Death skips the work but does not leave the loop, so dropping resumes once hasDied is
        // false again. Until then the clock and the press state stand still.
        if (!gameController || !gameController->hasDied()) {
            const float dt = sky::Time::deltaTime();
            _trigger.AdvanceClock(dt);
            if (_trigger.AdvanceInput(dt, _press.Held(DropPress::Read()))) DropOne();
        }
        co_await sky::NextFrame();
    }
}

void Dropper::DropOne() {
    _trigger.PauseClock();
    if (dropSound) dropSound->Play(false);
    if (character) {
        if (auto* animator = character->sceneObject().GetComponentInChildren<sky::Animator>()) {
            animator->SetTrigger("Build");
        }
        if (auto* particles =
                character->sceneObject().GetComponentInChildren<sky::ParticleSystem>()) {
            particles->Play();
        }
    }
    // Read for key drops too: Space also places its block at the pointer's column.
    const float px = sky::Input::mousePosition().x;

    DropItem* chosen = GetRandomDropItem();
    sky::Camera* camera = sky::Camera::main();
    if (chosen == nullptr || camera == nullptr) {
        sky::Log::Error(chosen == nullptr ? "TOWER: the dropper has no block templates"
                                          : "TOWER: no main camera to place the block");
        return;
    }
    DropItem* block = sky::Engine::Current().Instantiate(*chosen);
    if (block == nullptr) return;
    block->sceneObject().SetName("drop-item-" + std::to_string(_itemId));
    // Counted only after a successful clone, so names run drop-item-0, drop-item-1 and so on
    // without gaps.
    ++_itemId;

    // A press on the scenery beside the play column (wide screens) drops at the column's edge.
    const float x = std::clamp(camera->ScreenToWorldPoint({px, 0.0f, 0.0f}).x,
                               -ViewWidth::kHalfWidth, ViewWidth::kHalfWidth);
    // Height comes from the dropper and not the pointer: with the dropper at y 10 the block
    // appears at 11.92.
    const float y = transform().position().y + kDropHeight;
    const sky::Vector3 spawn{x, y, 0.0f};
    block->transform().SetPosition(spawn);
    if (_dropEffect) {
        // A single effect object is moved to the newest block and played again, not cloned for
        // each drop.
        _dropEffect->transform().SetPosition(spawn);
        _dropEffect->Play();
    }
}

// Null for an empty list and also when the chosen entry refers to nothing; DropOne reports both
// with the same message.
DropItem* Dropper::GetRandomDropItem() const {
    if (dropItems.empty()) return nullptr;
    const size_t count = dropItems.size();
    // With 4 templates, a random value of 0.6 gives 2.4, cut to index 2.
    size_t index = static_cast<size_t>(sky::Random::Value() * static_cast<float>(count));
    // A random value of 1 would land one past the end, so it is pulled back to the last entry.
    if (index >= count) index = count - 1;
    return dropItems[index].Get();
}

}  // namespace skystack
