#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace sky {

class CloneMap;
class ReadContext;
class WriteContext;

/// The bounds, both included, of the numbers a field takes.
struct FieldRange {
    double min = 0.0;
    double max = 0.0;
};

/// One authored field of a registered type: how to copy it when cloning, and how to read and
/// write it as JSON. Built from a member pointer by FieldList::Field.
struct FieldInfo {
    std::string name;
    std::string kind;  // e.g. "float", "Ref<SceneObject>", "list<string>"
    /// Set by FieldList::Range; reading brings a number outside it to the nearer bound.
    std::optional<FieldRange> range;
    std::function<void(Object& dst, const Object& src, const CloneMap& map)> copy;
    std::function<void(Object& target, const nlohmann::json& value, ReadContext& context)> read;
    std::function<nlohmann::json(const Object& source, WriteContext& context)> write;
};

/// The field called `name` in `fields`, or nullptr.
const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name);

/// A registered component or data-asset type: its name, a factory and its field list.
class TypeInfo {
  public:
    enum class Category { Component, DataAsset, SceneObject, Record };
    using Factory = std::unique_ptr<Object> (*)();
    using Describer = void (*)(std::vector<FieldInfo>& fields);

    TypeInfo(std::string name, Category category, Factory factory, Describer describer)
        : _name(std::move(name)), _category(category), _factory(factory), _describer(describer) {}

    const std::string& Name() const { return _name; }
    Category GetCategory() const { return _category; }
    /// A new object of this type as a Base; nullptr for abstract types and for types that are
    /// not a Base.
    template <class Base>
    std::unique_ptr<Base> CreateAs() const {
        std::unique_ptr<Object> made = _factory ? _factory() : nullptr;
        auto* typed = dynamic_cast<Base*>(made.get());
        if (typed == nullptr) return nullptr;
        made.release();  // now owned as `typed`
        return std::unique_ptr<Base>(typed);
    }
    bool IsAbstract() const { return _factory == nullptr; }
    /// Fields in declaration order, base-class fields first. Built on first use.
    const std::vector<FieldInfo>& Fields() const;
    const FieldInfo* FindField(std::string_view name) const;

  private:
    std::string _name;
    Category _category;
    Factory _factory;
    Describer _describer;
    mutable std::vector<FieldInfo> _fields;
    mutable bool _built = false;
};

/// Every registered type by name.
class TypeRegistry {
  public:
    static bool Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

/// Registers each of the given types (classes declared with SKY_TYPE). Types are listed in
/// RegisterEngineTypes() and RegisterGameTypes(); registering a type twice changes nothing.
template <class... Types>
void RegisterTypes() {
    (TypeRegistry::Register(Types::StaticType()), ...);
}

}  // namespace sky
