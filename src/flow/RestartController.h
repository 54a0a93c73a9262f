#pragma once

#include <list>
#include <unordered_map>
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
    /// Appends `item`; registering one item twice restarts it twice per pass. Constant time.
    void Add(IRestart& item);
    /// Removes the first entry of `item`; nothing happens when it is not registered. Constant
    /// time, so a long level's thousands of items leave in linear time.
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
    using Entries = std::list<Entry>;
    /// Drops the entries at `item`'s address whose component died unregistered.
    void ForgetDeadEntriesAt(IRestart& item);

    Entries _items;
    /// Each item's entries in registration order.
    std::unordered_map<IRestart*, std::vector<Entries::iterator>> _entriesOf;
};

}  // namespace skystack
