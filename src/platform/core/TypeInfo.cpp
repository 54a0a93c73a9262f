/*
 * Builds the field list of a type on first request and keeps a registry of types by name. The
 * registry stores pointers only, so a registered type must outlive its use there.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/core/Log.h"

namespace sky {

const std::vector<FieldInfo>& TypeInfo::Fields() const {
    static std::mutex mutex;
    // One lock serves all types and is held while the describer runs, so a describer must not ask
    // any type for its fields: the mutex is not recursive.
    std::lock_guard lock(mutex);
    if (!_built) {
        if (_describer) _describer(_fields);
        _built = true;
    }
    return _fields;
}

const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name) {
    for (const FieldInfo& field : fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    return sky::FindField(Fields(), name);
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    // Created on first use, so types can register during static initialization in any order.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

bool TypeRegistry::Register(const TypeInfo& type) {
    // The first type under a name stays. Registering the same one again returns false without an
    // error.
    auto [it, inserted] = Types().emplace(type.Name(), &type);
    if (!inserted && it->second != &type) {
        Log::Error("CORE: two types registered as " + type.Name());
    }
    return inserted;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    all.reserve(Types().size());
    for (const auto& [name, type] : Types()) all.push_back(type);
    return all;
}

}  // namespace sky
