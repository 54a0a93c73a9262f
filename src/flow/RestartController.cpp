#include "flow/RestartController.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace skystack {

SKY_DEFINE_TYPE(RestartController) {}

void RestartController::Add(IRestart& item) {
    auto* object = dynamic_cast<sky::Object*>(&item);
    _items.push_back({&item, sky::Ref<sky::Object>(object), object != nullptr});
}

void RestartController::Remove(IRestart& item) {
    // Entries whose component died unnoticed go first, so a new component at a reused
    // address is never mistaken for them.
    std::erase_if(_items, [](const Entry& entry) { return entry.isObject && !entry.life; });
    auto it = std::find_if(_items.begin(), _items.end(),
                           [&item](const Entry& entry) { return entry.item == &item; });
    if (it != _items.end()) _items.erase(it);
}

void RestartController::Restart() {
    sky::Log::Info("RestartController.Restart();");
    // A snapshot, so an item that breaks the rule and (un)registers during the pass cannot
    // invalidate the walk.
    const std::vector<Entry> items = _items;
    for (const Entry& entry : items) {
        if (entry.isObject && !entry.life) continue;
        entry.item->Restart();
    }
}

}  // namespace skystack
