#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class Rigidbody2D;
}

namespace skystack {

/// One block of the tower. In its first frame a dropped block looks straight down for the
/// nearest frozen block, snaps onto its top, freezes as a static body and lifts the
/// character onto itself. Blocks that are static from the start are frozen from the start.
class DropItem : public sky::Component {
    SKY_TYPE(DropItem)
  public:
    /// The block's own body; none before its first frame.
    sky::Rigidbody2D* GetBody() const { return _body.Get(); }
    /// Fixes the block as a static body and lifts a living character onto it when in view.
    void Freeze();
    /// Releases the block under physics; nothing connects to it again.
    void MakeItFall();
    /// Fixed in place.
    bool IsFrozen() const { return _isFrozen; }
    /// Other blocks may connect to it.
    bool CanCollide() const { return _canCollide; }

  protected:
    void OnFirstFrame() override;

  private:
    void TryToConnect();
    DropItem* GetHitItem() const;

    sky::Ref<sky::Rigidbody2D> _body;
    bool _canCollide = true;
    bool _isFrozen = false;
};

}  // namespace skystack
