/*
 * Turns each touch's phase into finger events, using the fingers map to tell known ids from new
 * ones.
 */
#include "input/MultitouchResolverTouch.h"

#include "platform/input/Input.h"

namespace skystack {

void MultitouchResolverTouch::Update() { Resolve(sky::Input::frame().touches); }

void MultitouchResolverTouch::Resolve(std::span<const sky::Touch> touches) {
    for (const sky::Touch& touch : touches) {
        const bool moved = touch.phase == sky::TouchPhase::Moved;
        const bool ended = touch.phase == sky::TouchPhase::Ended;
        // An Ended touch with an unknown id passes through both halves of the loop, giving down
        // and then up at the same position.
        if (touch.phase == sky::TouchPhase::Began ||
            ((moved || ended) && !fingers.contains(touch.fingerId))) {
            std::shared_ptr<FingerData> data = GetFingerData(touch.fingerId, true);
            data->pos = touch.position;
            DispatchFingerDown(data);
        }
        // Other phases stop here. The lookup below relies on the block above having made an absent
        // record.
        if (!moved && !ended) continue;
        std::shared_ptr<FingerData> data = GetFingerData(touch.fingerId, false);
        data->pos = touch.position;
        if (moved) {
            DispatchFingerMove(data);
        } else {
            DispatchFingerUp(data);
            RemoveFingerData(touch.fingerId);
        }
    }
}

}  // namespace skystack
