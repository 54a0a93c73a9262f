#pragma once

namespace skystack {

/// Something that a manager lookup initialises once it has found or made it.
class IManagerInitializer {
  public:
    virtual ~IManagerInitializer() = default;
    virtual void InitManager() = 0;
};

}  // namespace skystack
