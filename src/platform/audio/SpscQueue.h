#pragma once

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace sky {

/// A bounded single-producer, single-consumer queue: one thread pushes, one pops, neither
/// blocks. Items live in preallocated slots and are moved in and out.
template <class T>
class SpscQueue {
  public:
    /// Holds up to `capacity` items.
    explicit SpscQueue(size_t capacity) : _slots(capacity + 1) {}

    /// Producer side. False when full (the item is left untouched).
    bool TryPush(T&& item) {
        const size_t tail = _tail.load(std::memory_order_relaxed);
        const size_t next = Next(tail);
        if (next == _head.load(std::memory_order_acquire)) return false;
        _slots[tail] = std::move(item);
        _tail.store(next, std::memory_order_release);
        return true;
    }

    /// Consumer side. False when empty.
    bool TryPop(T& out) {
        const size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) return false;
        out = std::move(_slots[head]);
        _slots[head] = T{};
        _head.store(Next(head), std::memory_order_release);
        return true;
    }

  private:
    size_t Next(size_t i) const { return i + 1 == _slots.size() ? 0 : i + 1; }

    std::vector<T> _slots;
    alignas(64) std::atomic<size_t> _head{0};
    alignas(64) std::atomic<size_t> _tail{0};
};

}  // namespace sky
