#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace sky {

/// A list of callbacks. A raise calls them in subscription order on the list as it stood when
/// the raise began: a callback removed during a raise is still called in that raise.
/// A member function subscribed with an object is identified by the pair (object, method), so
/// the same pair unsubscribes it; callbacks on a destroyed Object are skipped.
template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    /// Subscribes a free callback; returns a token for Unsubscribe(token).
    uint64_t Subscribe(Callback callback) {
        auto slot = std::make_shared<Slot>();
        slot->callback = std::move(callback);
        slot->token = ++_nextToken;
        _slots.push_back(std::move(slot));
        return _nextToken;
    }

    /// Subscribes obj->method. Subscribing the same pair twice adds it twice.
    template <class T, class Method>
    void Subscribe(T* obj, Method method) {
        auto slot = std::make_shared<Slot>();
        slot->owner = obj;
        slot->method = MethodKey(method);
        if constexpr (std::is_base_of_v<Object, T>) slot->life = Ref<T>(obj);
        slot->callback = [obj, method](Args... args) { (obj->*method)(args...); };
        _slots.push_back(std::move(slot));
    }

    /// Subscribes obj->method ahead of every current subscriber, for a listener whose work
    /// the others rely on having run first in each raise.
    template <class T, class Method>
    void SubscribeFirst(T* obj, Method method) {
        Subscribe(obj, method);
        std::rotate(_slots.begin(), _slots.end() - 1, _slots.end());
    }

    /// Removes the first subscription of the pair (obj, method), if any.
    template <class T, class Method>
    void Unsubscribe(T* obj, Method method) {
        const auto key = MethodKey(method);
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if ((*it)->owner == obj && (*it)->method == key) {
                _slots.erase(it);
                return;
            }
        }
    }

    void Unsubscribe(uint64_t token) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if ((*it)->token == token) {
                _slots.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) {
        if (_slots.empty()) return;
        const std::vector<std::shared_ptr<Slot>> snapshot = _slots;
        for (const auto& slot : snapshot) {
            if (slot->owner != nullptr && slot->life.has_value() && !*slot->life) continue;
            slot->callback(args...);
        }
    }

    size_t SubscriberCount() const { return _slots.size(); }
    bool HasSubscribers() const { return !_slots.empty(); }
    void Clear() { _slots.clear(); }

  private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Slot {
        const void* owner = nullptr;
        Key method{};
        std::optional<Ref<Object>> life;
        Callback callback;
        uint64_t token = 0;
    };

    template <class Method>
    static Key MethodKey(Method method) {
        static_assert(sizeof(Method) <= sizeof(Key), "unsupported member pointer size");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    std::vector<std::shared_ptr<Slot>> _slots;
    uint64_t _nextToken = 0;
};

}  // namespace sky
