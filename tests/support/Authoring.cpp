/*
 * Lets tests set a component's private authored fields by name, through the same field readers
 * that take JSON. Set, Ref and Refs turn their argument into JSON and pass it to Write, which
 * finds the field and runs its reader; each returns the author, so calls can be chained.
 */
#include "support/Authoring.h"

#include <gtest/gtest.h>

#include "platform/core/Fields.h"
#include "platform/core/TypeInfo.h"

namespace sky::test {

namespace {

/// References are written as {"target": index} into the list the test passed.
class ListContext : public ReadContext {
  public:
    ListContext(std::string field, const std::vector<Object*>& targets)
        : _field(std::move(field)), _targets(targets) {}

    void Warn(std::string_view message) override {
        ADD_FAILURE() << "authoring " << _field << ": " << message;
    }
    Object* ResolveReference(const nlohmann::json& value, bool /*wantsAsset*/) override {
        const size_t index = value.at("target").get<size_t>();
        // An index outside the list resolves to null.
        return index < _targets.size() ? _targets[index] : nullptr;
    }

  private:
    std::string _field;
    // Only a reference, so the list must outlive the context. Write keeps to this by using the
    // context within a single call.
    const std::vector<Object*>& _targets;
};

nlohmann::json ReferenceTo(size_t index) { return {{"target", index}}; }

}  // namespace

Author& Author::Set(std::string_view field, const nlohmann::json& value) {
    Write(field, value, {});
    return *this;
}

Author& Author::Ref(std::string_view field, Object* target) {
    // A null target is written as JSON null, so no index is looked up.
    Write(field, target == nullptr ? nlohmann::json() : ReferenceTo(0), {target});
    return *this;
}

Author& Author::Refs(std::string_view field, const std::vector<Object*>& targets) {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < targets.size(); ++i) list.push_back(ReferenceTo(i));
    Write(field, list, targets);
    return *this;
}

void Author::Write(std::string_view field, const nlohmann::json& value,
                   const std::vector<Object*>& targets) {
    const FieldInfo* info = _target.Type().FindField(field);
    if (info == nullptr) {
        // Fails the test without ending it: the field keeps its value and the code after the call
        // still runs.
        ADD_FAILURE() << _target.Type().Name() << " has no authored field " << field;
        return;
    }
    ListContext context(std::string(field), targets);
    info->read(_target, value, context);
}

}  // namespace sky::test
