#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sky {
class RectTransform;
class SceneObject;
}  // namespace sky

namespace skystack {

/// Hides a part of a world object (a height mark's label) while it would sit under a UI
/// element (the HUD's band of bar and times), so the two never overlap on screen.
class HideUnderUI : public sky::Component {
    SKY_TYPE(HideUnderUI)
  public:
    /// The object shown or hidden; authored.
    sky::Ref<sky::SceneObject> target;
    /// The UI element to keep clear of; authored. While it is not shown, nothing is hidden.
    sky::Ref<sky::RectTransform> area;
    /// Half the target's width and height around its position, world units; authored.
    sky::Vector2 halfSize{0.5f, 0.5f};

  protected:
    void OnLateFrame() override;
};

}  // namespace skystack
