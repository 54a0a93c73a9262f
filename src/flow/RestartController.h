#pragma once

#include <vector>

#include "flow/IRestart.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

/// The scene's registry of restartable items; Restart() puts all of them back in one pass,
/// in registration order. Holds no ownership.
class RestartController : public sky::Component {
    SKY_TYPE(RestartController)
  public:
    /// Appends `item`; registering one item twice restarts it twice per pass.
    void Add(IRestart& item);
    /// Removes the first entry of `item`; nothing happens when it is not registered.
    void Remove(IRestart& item);
    /// Logs the pass and calls Restart() on every registered item in registration order.
    void Restart();
    /// Number of entries, duplicates included.
    size_t Count() const { return _items.size(); }

  private:
    struct Entry {
        IRestart* item = nullptr;
        // Reads none once the item's component is gone, so a missed unregistration is harmless.
        sky::Ref<sky::Object> life;
        bool isObject = false;
    };
    std::vector<Entry> _items;
};

}  // namespace skystack
