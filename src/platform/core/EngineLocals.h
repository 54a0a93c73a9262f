#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace sky {

/// One engine's values of every EngineLocal, by the EngineLocal's slot: each made as `State{}`
/// when first asked for and destroyed with the engine, last made first. Main thread only.
class EngineLocals {
  public:
    EngineLocals() = default;
    ~EngineLocals() { Clear(); }
    EngineLocals(const EngineLocals&) = delete;
    EngineLocals& operator=(const EngineLocals&) = delete;

    /// A slot that no other EngineLocal of the process has.
    static size_t NewSlot() {
        static std::atomic<size_t> next{0};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    /// The value in `slot`; `State` must be the same type at every call for one slot.
    template <class State>
    State& Get(size_t slot) {
        if (slot >= _values.size()) _values.resize(slot + 1);
        std::shared_ptr<void>& value = _values[slot];
        if (!value) {
            value = std::make_shared<State>();
            _made.push_back(slot);
        }
        return *static_cast<State*>(value.get());
    }

    /// Destroys every value, last made first; a value made by a destructor meanwhile goes too.
    void Clear() {
        while (!_made.empty()) {
            const size_t slot = _made.back();
            _made.pop_back();
            std::shared_ptr<void> doomed = std::move(_values[slot]);
        }
    }

  private:
    std::vector<std::shared_ptr<void>> _values;  // by slot; empty until first asked for
    std::vector<size_t> _made;                   // slots in the order their values were made
};

}  // namespace sky
