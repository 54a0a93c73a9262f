#pragma once

#include "input/MultitouchResolver.h"

namespace skystack {

/// The primary mouse button as finger 0: down when pressed, a move in each frame the pointer
/// moved while held, up when released.
class MultitouchResolverMouseButton : public MultitouchResolver {
  public:
    void Update() override;
};

}  // namespace skystack
