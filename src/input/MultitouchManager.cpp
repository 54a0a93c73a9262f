/*
 * Picks an input resolver by the mode at creation and runs it each frame, which is when finger
 * events are raised.
 */
#include "input/MultitouchManager.h"

#include "input/MultitouchResolverMouseButton.h"
#include "input/MultitouchResolverTouch.h"

namespace skystack {

SKY_DEFINE_TYPE(MultitouchManager) {
    fields.Enum("_mode", &MultitouchManager::_mode,
                {{"Touch", Mode::Touch}, {"MouseButton", Mode::MouseButton}});
    fields.Field("targetCamera", &MultitouchManager::targetCamera);
}

std::unique_ptr<MultitouchResolver> MultitouchManager::GetResolverInstance() const {
    switch (_mode) {
        case Mode::Touch:
            return std::make_unique<MultitouchResolverTouch>();
        case Mode::MouseButton:
            return std::make_unique<MultitouchResolverMouseButton>();
    }
    // Reached when _mode holds a value outside the enum; _resolver then stays null and OnFrame
    // does nothing.
    return nullptr;
}

// Subscribers can attach only after this, as GetResolver returns null before.
void MultitouchManager::OnInstanceCreate() { _resolver = GetResolverInstance(); }

void MultitouchManager::OnFrame() {
    if (_resolver) _resolver->Update();
}

}  // namespace skystack
