#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace sky {

/// Takes `item` out of a list that owns its entries, keeping the others in order: the owning
/// pointer, or nullptr when the list does not hold it. Taking the last entry costs no search,
/// so emptying a list from its end (a scene unload) is linear.
template <class T>
std::unique_ptr<T> TakeOutOf(std::vector<std::unique_ptr<T>>& list, const T* item) {
    auto it = !list.empty() && list.back().get() == item
                  ? list.end() - 1
                  : std::find_if(list.begin(), list.end(), [item](const std::unique_ptr<T>& entry) {
                        return entry.get() == item;
                    });
    if (it == list.end()) return nullptr;
    std::unique_ptr<T> owned = std::move(*it);
    list.erase(it);
    return owned;
}

}  // namespace sky
