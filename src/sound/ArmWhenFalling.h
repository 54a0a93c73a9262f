#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class Rigidbody2D;
}

namespace skystack {

/// Activates `target` once the rigid body on its own object falls freely (turns dynamic), and
/// then rests. Contact sounds on a tower's blocks sit on such a target, so they wake only when
/// the tower collapses and never answer to the character or a hazard brushing a frozen block.
class ArmWhenFalling : public sky::Component {
    SKY_TYPE(ArmWhenFalling)
  public:
    /// The object to activate; authored inactive.
    sky::Ref<sky::SceneObject> target;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    sky::Ref<sky::Rigidbody2D> _body;
};

}  // namespace skystack
