/*
 * Polls the primary button and uses the presence of the finger's record as its memory of whether
 * the press was already announced.
 */
#include "input/MultitouchResolverMouseButton.h"

#include "platform/input/Input.h"

namespace skystack {

namespace {
constexpr int kPrimaryButton = 0;
constexpr int kMouseFinger = 0;
}  // namespace

void MultitouchResolverMouseButton::Update() {
    const sky::Vector2 pointer = sky::Input::mousePosition();
    if (sky::Input::GetMouseButton(kPrimaryButton)) {
        if (std::shared_ptr<FingerData> data = GetFingerData(kMouseFinger, false)) {
            // An exact comparison, so a pointer held still raises no move.
            if (pointer.x != data->pos.x || pointer.y != data->pos.y) {
                data->pos = pointer;
                DispatchFingerMove(data);
            }
        } else {
            data = GetFingerData(kMouseFinger, true);
            // Set before the dispatch, so subscribers read the press point and not (0, 0).
            data->pos = pointer;
            DispatchFingerDown(data);
        }
    }
    if (sky::Input::GetMouseButtonUp(kPrimaryButton)) {
        // A release without a record, whose press was never announced, raises nothing.
        if (std::shared_ptr<FingerData> data = GetFingerData(kMouseFinger, false)) {
            data->pos = pointer;
            DispatchFingerUp(data);
            RemoveFingerData(kMouseFinger);
        }
    }
}

}  // namespace skystack
