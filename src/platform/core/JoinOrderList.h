#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/EngineLocal.h"

namespace sky {

/// The current engine's members of one kind in the order they joined, such as the components
/// of a type that are enabled (join at OnEnable, leave at OnDisable). Declared once, usually as
/// a static; each engine has a list of its own (see EngineLocal). Main thread only.
template <class T>
class JoinOrderList {
  public:
    /// Adds `member` at the end; a member already in keeps its place.
    void Join(T& member) {
        std::vector<T*>& list = _members.Get();
        if (std::find(list.begin(), list.end(), &member) == list.end()) list.push_back(&member);
    }
    /// Removes `member`; nothing happens when it is not in.
    void Leave(T& member) { std::erase(_members.Get(), &member); }
    /// The members, first joined first; valid until the next Join or Leave.
    const std::vector<T*>& Members() { return _members.Get(); }

  private:
    EngineLocal<std::vector<T*>> _members;
};

}  // namespace sky
