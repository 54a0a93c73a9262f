#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace sky {

class Component;

/// Which concrete classes of component are a T. The answer for a class never changes, so
/// dynamic_cast is asked once per class and remembered: a search by type then costs a table
/// lookup per component, not a failed cast (which compares type names). Main thread only.
/// (Templates over the component's class only so that Component may be incomplete here.)
class ComponentClass {
  public:
    /// A number of its own for the concrete class of `c` (0, 1, 2...), the same for the run.
    template <class C>
    static size_t Of(const C& c) {
        return c._classId >= 0 ? static_cast<size_t>(c._classId) : Number(c);
    }

    template <class T, class C>
    static bool IsA(const C& c) {
        static std::vector<signed char> answers;  // by class number; -1 not asked yet
        const size_t id = Of(c);
        if (id >= answers.size()) answers.resize(id + 1, -1);
        if (answers[id] < 0) answers[id] = dynamic_cast<const T*>(&c) != nullptr ? 1 : 0;
        return answers[id] == 1;
    }

    /// `c` as a T, or nullptr.
    template <class T, class C>
    static T* Cast(C* c) {
        if (c == nullptr || !IsA<T>(*c)) return nullptr;
        if constexpr (std::is_base_of_v<C, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);  // an interface beside the component's own line
        }
    }

  private:
    static size_t Number(const Component& c);
};

}  // namespace sky
