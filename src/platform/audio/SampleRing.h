#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace sky {

/// A bounded single-producer, single-consumer ring of samples: one thread writes blocks, one
/// reads them, neither ever waits. When the reader falls behind, the newest samples that do
/// not fit are dropped (and counted), so the writer's time stays bounded.
class SampleRing {
  public:
    /// Holds up to `capacity` samples.
    explicit SampleRing(size_t capacity) : _samples(capacity + 1) {}

    /// Writer side. Returns how many of `count` fitted.
    size_t Write(const float* samples, size_t count) {
        const size_t tail = _tail.load(std::memory_order_relaxed);
        const size_t head = _head.load(std::memory_order_acquire);
        const size_t size = _samples.size();
        const size_t free = (head + size - tail - 1) % size;
        const size_t n = std::min(count, free);
        const size_t first = std::min(n, size - tail);
        std::copy_n(samples, first, _samples.begin() + static_cast<std::ptrdiff_t>(tail));
        std::copy_n(samples + first, n - first, _samples.begin());
        _tail.store((tail + n) % size, std::memory_order_release);
        if (n < count) _dropped.fetch_add(count - n, std::memory_order_relaxed);
        return n;
    }

    /// Reader side. Moves up to `max` samples into `out`; returns how many.
    size_t Read(float* out, size_t max) {
        const size_t head = _head.load(std::memory_order_relaxed);
        const size_t tail = _tail.load(std::memory_order_acquire);
        const size_t size = _samples.size();
        const size_t n = std::min(max, (tail + size - head) % size);
        const size_t first = std::min(n, size - head);
        std::copy_n(_samples.begin() + static_cast<std::ptrdiff_t>(head), first, out);
        std::copy_n(_samples.begin(), n - first, out + first);
        _head.store((head + n) % size, std::memory_order_release);
        return n;
    }

    /// Reader side: forgets everything written so far.
    void Clear() { _head.store(_tail.load(std::memory_order_acquire), std::memory_order_release); }

    /// Samples lost because the reader fell behind, since the ring was made.
    size_t dropped() const { return _dropped.load(std::memory_order_relaxed); }

  private:
    std::vector<float> _samples;
    alignas(64) std::atomic<size_t> _head{0};
    alignas(64) std::atomic<size_t> _tail{0};
    std::atomic<size_t> _dropped{0};
};

}  // namespace sky
