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
        if (IsLiving(*entry)) return false;
        _items.erase(entry);
        return true;
    });
    if (found->second.empty()) _entriesOf.erase(found);
}

size_t RestartController::Count() const {
    return static_cast<size_t>(std::count_if(_items.begin(), _items.end(), IsLiving));
}

void RestartController::Restart() {
    sky::Log::Info("RestartController.Restart();");
    // Destroyed components leave their entries here rather than one by one.
    for (auto entry = _items.begin(); entry != _items.end();) {
        entry = IsLiving(*entry) ? std::next(entry) : Erase(entry);
    }
    // A snapshot, so an item that breaks the rule and (un)registers during the pass cannot
    // invalidate the walk.
    const std::vector<Entry> items(_items.begin(), _items.end());
    for (const Entry& entry : items) {
        if (IsLiving(entry)) entry.item->Restart();
    }
}

RestartController::Entries::iterator RestartController::Erase(Entries::iterator entry) {
    const auto found = _entriesOf.find(entry->item);
    if (found != _entriesOf.end()) {
        std::erase(found->second, entry);
        if (found->second.empty()) _entriesOf.erase(found);
    }
    return _items.erase(entry);
}

}  // namespace skystack
