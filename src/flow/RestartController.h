#pragma once

#include <list>
#include <unordered_map>
#include <vector>

#include "flow/IRestart.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace skystack {

/// The scene's registry of restartable items; Restart() puts all of them back in one pass,
/// in registration order. Holds no ownership.
class RestartController : public sky::Component {
    SKY_TYPE(RestartController)
  public:
    /// The one call a restartable component makes (at its first frame): joins the scene's
    /// controller, if there is one, for as long as the component lives.
    template <class T>
    requires(std::is_base_of_v<IRestart, T>&&
                 std::is_base_of_v<sky::Component, T>) static void Enrol(T& component) {
        if (auto* controller = sky::Find<RestartController>()) controller->Add(component);
    }

    /// Appends `item`; registering one item twice restarts it twice per pass. Constant time.
    /// The entry of a component goes by itself when the component is destroyed.
    void Add(IRestart& item);
    /// Removes the first entry of `item`; nothing happens when it is not registered. Constant
    /// time, so a long level's thousands of items leave in linear time.
    void Remove(IRestart& item);
    /// Logs the pass and calls Restart() on every registered item in registration order.
    void Restart();
    /// Number of entries of living items, duplicates included.
    size_t Count() const;

  private:
    struct Entry {
        IRestart* item = nullptr;
        // Reads none once the item's component is gone, so a missed unregistration is harmless.
        sky::Ref<sky::Object> life;
        bool isObject = false;
    };
    using Entries = std::list<Entry>;
    static bool IsLiving(const Entry& entry) { return !entry.isObject || entry.life; }
    /// Drops the entries at `item`'s address whose component died unregistered.
    void ForgetDeadEntriesAt(IRestart& item);
    /// Removes one entry from both indexes; the entry after it.
    Entries::iterator Erase(Entries::iterator entry);

    Entries _items;
    /// Each item's entries in registration order.
    std::unordered_map<IRestart*, std::vector<Entries::iterator>> _entriesOf;
};

}  // namespace skystack
