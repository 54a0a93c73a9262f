#include "flow/RestartController.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace skystack {

SKY_DEFINE_TYPE(RestartController) {}

void RestartController::Add(IRestart& item) {
    ForgetDeadEntriesAt(item);
    auto* object = dynamic_cast<sky::Object*>(&item);
    _items.push_back({&item, sky::Ref<sky::Object>(object), object != nullptr});
    _entriesOf[&item].push_back(std::prev(_items.end()));
}

void RestartController::Remove(IRestart& item) {
    ForgetDeadEntriesAt(item);
    const auto found = _entriesOf.find(&item);
    if (found == _entriesOf.end()) return;
    _items.erase(found->second.front());
    found->second.erase(found->second.begin());
    if (found->second.empty()) _entriesOf.erase(found);
}

void RestartController::ForgetDeadEntriesAt(IRestart& item) {
    // A component that died unregistered leaves entries that a new component at the same
    // address must never be mistaken for.
    const auto found = _entriesOf.find(&item);
    if (found == _entriesOf.end()) return;
    std::erase_if(found->second, [this](Entries::iterator entry) {
        if (!entry->isObject || entry->life) return false;
        _items.erase(entry);
        return true;
    });
    if (found->second.empty()) _entriesOf.erase(found);
}

void RestartController::Restart() {
    sky::Log::Info("RestartController.Restart();");
    // A snapshot, so an item that breaks the rule and (un)registers during the pass cannot
    // invalidate the walk.
    const std::vector<Entry> items(_items.begin(), _items.end());
    for (const Entry& entry : items) {
        if (entry.isObject && !entry.life) continue;
        entry.item->Restart();
    }
}

}  // namespace skystack
