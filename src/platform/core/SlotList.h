#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace sky {

/// Pointers in the order they were added, each able to leave in constant time: an item keeps
/// its index in the list (its slot) in the member `kSlot`, -1 while it is not listed. The list
/// does not own its items; an item must leave before it is freed.
///
/// Leaving leaves a hole. Items may join and leave while a walk (ForEach) runs: those that
/// leave are not visited, those that join wait for the next walk. Holes are closed, in order,
/// when the outermost walk ends or an item leaves outside a walk, once they are many.
///
/// A listed item may sleep: walks pass it by, but it keeps its place, so waking it changes no
/// order. Leaving forgets the sleep.
template <class T, int T::*kSlot>
class SlotList {
  public:
    /// Appends `item`, which must not be listed.
    void Add(T& item) {
        assert(item.*kSlot < 0 && "the item is listed already");
        if (item.*kSlot >= 0) return;
        item.*kSlot = static_cast<int>(_items.size());
        _items.push_back(&item);
        _asleep.push_back(false);
    }

    /// Takes `item` out; nothing happens if it is not listed.
    void Remove(T& item) {
        const int slot = item.*kSlot;
        if (slot < 0) return;
        assert(static_cast<size_t>(slot) < _items.size() && _items[slot] == &item);
        _items[static_cast<size_t>(slot)] = nullptr;
        _asleep[static_cast<size_t>(slot)] = false;
        item.*kSlot = -1;
        if (_walks > 0) _leftDuringWalk.push_back({&item, static_cast<size_t>(slot)});
        ++_holes;
        if (_walks == 0) CloseHoles();
    }

    static bool Contains(const T& item) { return item.*kSlot >= 0; }

    /// Puts a listed `item` to sleep or wakes it; nothing happens if it is not listed.
    void SetAsleep(const T& item, bool asleep) {
        if (item.*kSlot >= 0) _asleep[static_cast<size_t>(item.*kSlot)] = asleep;
    }
    void WakeAll() { std::fill(_asleep.begin(), _asleep.end(), false); }
    bool IsAsleep(const T& item) const {
        return item.*kSlot >= 0 && _asleep[static_cast<size_t>(item.*kSlot)];
    }
    /// Whether the outermost walk running now has come to `item`'s place (visited it, is
    /// visiting it, or passed it by), also where an item that left during the walk stood;
    /// false outside walks and for items that were not listed when the walk began.
    bool Reached(const T& item) const {
        if (_walks == 0) return false;
        if (item.*kSlot >= 0) return static_cast<size_t>(item.*kSlot) < _cursor;
        for (const auto& [left, slot] : _leftDuringWalk) {
            if (left == &item) return slot < _cursor;
        }
        return false;
    }

    /// Calls `visit(T&)` on each item listed when the walk began that is still listed, in order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        const bool outermost = _walks++ == 0;
        const size_t count = _items.size();
        for (size_t i = 0; i < count; ++i) {
            if (outermost) _cursor = i + 1;
            if (T* item = _items[i]; item != nullptr && !_asleep[i]) visit(*item);
        }
        if (--_walks == 0) {
            _leftDuringWalk.clear();
            CloseHoles();
        }
    }

    /// The first listed item for which `test(const T&)` holds, or nullptr.
    template <class Test>
    T* FindFirst(Test&& test) const {
        for (T* item : _items) {
            if (item != nullptr && test(*item)) return item;
        }
        return nullptr;
    }

    /// Listed items.
    size_t size() const { return _items.size() - _holes; }
    bool empty() const { return size() == 0; }

  private:
    void CloseHoles() const {
        // A few holes cost less to skip than to close.
        if (_holes <= kHolesKept || _holes * 4 <= _items.size()) return;
        size_t kept = 0;
        for (size_t i = 0; i < _items.size(); ++i) {
            T* item = _items[i];
            if (item == nullptr) continue;
            item->*kSlot = static_cast<int>(kept);
            _asleep[kept] = _asleep[i];
            _items[kept++] = item;
        }
        _items.resize(kept);
        _asleep.resize(kept);
        _holes = 0;
    }

    static constexpr size_t kHolesKept = 64;

    // Closing holes after a walk is no change that callers can see.
    mutable std::vector<T*> _items;
    mutable std::vector<unsigned char> _asleep;  // by slot, like _items
    mutable size_t _holes = 0;
    mutable int _walks = 0;
    mutable size_t _cursor = 0;  // one past the slot the outermost walk is at
    mutable std::vector<std::pair<const T*, size_t>> _leftDuringWalk;  // with their slots
};

}  // namespace sky
