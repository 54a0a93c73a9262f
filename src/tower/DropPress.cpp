/*
 * Reduces the key and the pointer to one held signal, deciding when a press begins whether it
 * counts and remembering that until its release.
 */
#include "tower/DropPress.h"

#include "platform/input/Input.h"
#include "platform/ui/UIModule.h"

namespace skystack {

DropPress::Sample DropPress::Read() {
    Sample input;
    input.keyHeld = sky::Input::GetKey(sky::Key::Space);
    input.keyPressed = sky::Input::GetKeyDown(sky::Key::Space);
    input.pointerHeld = sky::Input::GetMouseButton(0);
    input.pointerPressed = sky::Input::GetMouseButtonDown(0);
    input.pointerTakenByUI = sky::UIModule::PrimaryPressTaken();
    return input;
}

bool DropPress::Held(const Sample& input) {
    if (input.keyPressed) {
        _keyCounts = true;
    } else if (!input.keyHeld) {
        _keyCounts = false;
    }
    // The UI flag is read only in the frame the press begins; later changes to it neither stop nor
    // start a held pointer.
    if (input.pointerPressed) {
        _pointerCounts = !input.pointerTakenByUI;
    } else if (!input.pointerHeld) {
        _pointerCounts = false;
    }
    // Both inputs share one result, so pressing the second while the first still counts is no new
    // press to the trigger.
    return (input.keyHeld && _keyCounts) || (input.pointerHeld && _pointerCounts);
}

void DropPress::Forget() {
    _keyCounts = false;
    _pointerCounts = false;
}

}  // namespace skystack
