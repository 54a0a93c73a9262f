#pragma once

#include <memory>
#include <vector>

#include "input/FingerData.h"
#include "input/MultitouchManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace skystack {

/// Shows where each finger landed: a small ring that grows a little and fades, so a player on
/// glass sees where the press counted. Listens to the scene's MultitouchManager, making one
/// (Touch on touch screens, MouseButton elsewhere, the main camera) when the scene has none.
class TouchFeedback : public sky::Component {
    SKY_TYPE(TouchFeedback)
  public:
    /// Ring texture below content/textures, drawn tinted by ringColor.
    std::string ringTexture = "fx/ring";
    sky::Color ringColor{};
    /// Diameter when the finger lands, world units.
    float ringSize = 1.0f;
    /// How much larger it is when it has faded out.
    float growth = 0.6f;
    /// Seconds of real time until it is gone (it fades while the game is paused too).
    float fadeSeconds = 0.35f;
    int sortingOrder = 40;

    /// Rings on screen now.
    size_t ringCount() const { return _rings.size(); }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    struct Ring {
        sky::Ref<sky::SceneObject> object;
        float age = 0.0f;
    };

    void OnFingerDown(const std::shared_ptr<FingerData>& finger);

    sky::Ref<MultitouchManager> _manager;
    std::vector<Ring> _rings;
};

}  // namespace skystack
