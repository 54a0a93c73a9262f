#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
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
/// order. Leaving forgets the sleep. A walk costs what its awake items cost: sleepers and holes
/// are skipped sixty-four at a time.
template <class T, int T::*kSlot>
class SlotList {
  public:
    /// Appends `item`, which must not be listed.
    void Add(T& item) {
        assert(item.*kSlot < 0 && "the item is listed already");
        if (item.*kSlot >= 0) return;
        const size_t slot = _items.size();
        item.*kSlot = static_cast<int>(slot);
        _items.push_back(&item);
        if (slot % kBitsPerWord == 0) _awake.push_back(0);
        SetAwakeBit(slot, true);
    }

    /// Takes `item` out; nothing happens if it is not listed.
    void Remove(T& item) {
        const int slot = item.*kSlot;
        if (slot < 0) return;
        assert(static_cast<size_t>(slot) < _items.size() && _items[slot] == &item);
        _items[static_cast<size_t>(slot)] = nullptr;
        SetAwakeBit(static_cast<size_t>(slot), false);
        item.*kSlot = -1;
        if (_walks > 0) _leftDuringWalk.push_back({&item, static_cast<size_t>(slot)});
        ++_holes;
        if (_walks == 0) CloseHoles();
    }

    static bool Contains(const T& item) { return item.*kSlot >= 0; }

    /// Puts a listed `item` to sleep or wakes it; nothing happens if it is not listed.
    void SetAsleep(const T& item, bool asleep) {
        if (item.*kSlot >= 0) SetAwakeBit(static_cast<size_t>(item.*kSlot), !asleep);
    }
    void WakeAll() {
        for (size_t slot = 0; slot < _items.size(); ++slot) {
            if (_items[slot] != nullptr) SetAwakeBit(slot, true);
        }
    }
    bool IsAsleep(const T& item) const {
        return item.*kSlot >= 0 && !AwakeBit(static_cast<size_t>(item.*kSlot));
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
        for (size_t word = 0; word * kBitsPerWord < count; ++word) {
            const size_t base = word * kBitsPerWord;
            const uint64_t joined =
                count - base >= kBitsPerWord ? ~uint64_t{0} : (uint64_t{1} << (count - base)) - 1;
            // Read again after every visit, which may wake, put to sleep or remove items ahead.
            uint64_t ahead = ~uint64_t{0};
            while (const uint64_t due = _awake[word] & joined & ahead) {
                const auto bit = static_cast<size_t>(std::countr_zero(due));
                ahead = bit + 1 < kBitsPerWord ? ~uint64_t{0} << (bit + 1) : 0;
                if (outermost) _cursor = base + bit + 1;
                visit(*_items[base + bit]);
            }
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
            SetAwakeBit(kept, AwakeBit(i));
            _items[kept++] = item;
        }
        _items.resize(kept);
        _awake.resize((kept + kBitsPerWord - 1) / kBitsPerWord);
        _holes = 0;
    }

    bool AwakeBit(size_t slot) const {
        return (_awake[slot / kBitsPerWord] >> (slot % kBitsPerWord) & 1u) != 0;
    }
    void SetAwakeBit(size_t slot, bool awake) const {
        const uint64_t bit = uint64_t{1} << (slot % kBitsPerWord);
        uint64_t& word = _awake[slot / kBitsPerWord];
        word = awake ? word | bit : word & ~bit;
    }

    static constexpr size_t kHolesKept = 64;
    static constexpr size_t kBitsPerWord = 64;

    // Closing holes after a walk is no change that callers can see.
    mutable std::vector<T*> _items;
    // A bit by slot: listed and not asleep. Bits past the last slot mean nothing: a joining
    // item sets its own.
    mutable std::vector<uint64_t> _awake;
    mutable size_t _holes = 0;
    mutable int _walks = 0;
    mutable size_t _cursor = 0;  // one past the slot the outermost walk is at
    mutable std::vector<std::pair<const T*, size_t>> _leftDuringWalk;  // with their slots
};

}  // namespace sky
