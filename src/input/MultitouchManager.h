#pragma once

#include <cstdint>
#include <memory>

#include "framework/StaticInstance.h"
#include "input/MultitouchResolver.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace skystack {

/// The scene's one source of finger events: a resolver chosen once, by the mode, when the
/// manager is created, and updated every frame. Reached through MultitouchManager::script().
class MultitouchManager : public StaticInstance<MultitouchManager> {
    SKY_TYPE(MultitouchManager)
  public:
    enum class Mode : int32_t { Touch = 0, MouseButton = 1 };

    /// The camera of the world and viewport conversions of FingerData.
    sky::Ref<sky::Camera> targetCamera;

    /// The resolver; nullptr when the mode is neither Touch nor MouseButton.
    MultitouchResolver* GetResolver() const { return _resolver.get(); }
    /// A new resolver for the mode; nullptr for any other value. Used by the creation hook.
    std::unique_ptr<MultitouchResolver> GetResolverInstance() const;

    Mode mode() const { return _mode; }
    /// Sets the mode that the creation hook chooses the resolver by; has no effect after it.
    void SetMode(Mode mode) { _mode = mode; }

  protected:
    void OnInstanceCreate() override;
    void OnFrame() override;

  private:
    Mode _mode = Mode::MouseButton;
    std::unique_ptr<MultitouchResolver> _resolver;
};

}  // namespace skystack
