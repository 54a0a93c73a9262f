#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace sky::test {

/// Sets authored fields (private ones included) through the type's field list, as content
/// loading does, so tests author components without friends or setters. An unknown field or
/// a value of the wrong kind fails the running test.
///
///     Author(*sound).Set("_sequence", true).Refs("_sounds", {a, b, c});
class Author {
  public:
    explicit Author(Object& target) : _target(target) {}

    /// A plain value: number, bool, string, enum name, vector as an array.
    Author& Set(std::string_view field, const nlohmann::json& value);
    /// A reference to a scene object, component or data asset (nullptr: none).
    Author& Ref(std::string_view field, Object* target);
    /// A list of references.
    Author& Refs(std::string_view field, const std::vector<Object*>& targets);

  private:
    void Write(std::string_view field, const nlohmann::json& value,
               const std::vector<Object*>& targets);

    Object& _target;
};

}  // namespace sky::test
