// Content JSON as a template, a scene and a data asset would be read: parse, build the object
// tree with every kind of field, read data-asset fields.
#include "FuzzSupport.h"
#include "platform/content/ObjectTreeReader.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "support/ContentProbes.h"

namespace {

/// Content with no other files: every template and asset reference is left unresolved.
class NoOtherContent final : public sky::ContentResolver {
  public:
    sky::SceneObject* LoadTemplate(std::string_view) override { return nullptr; }
    sky::DataAsset* FindDataAsset(std::string_view) override { return nullptr; }
};

void ReadTree(const nlohmann::json& value, NoOtherContent& resolver) {
    sky::ObjectTreeReader reader("fuzz.tpl.json", resolver);
    std::vector<std::unique_ptr<sky::SceneObject>> roots;
    const auto objects = value.is_object() ? value.find("objects") : value.end();
    if (objects != value.end() && objects->is_array()) {
        for (const nlohmann::json& object : *objects) roots.push_back(reader.BuildObjects(object));
    } else {
        roots.push_back(reader.BuildObjects(value));
    }
    reader.ReadFields();
    for (const auto& root : roots) {
        if (root) (void)sky::Engine::CloneDetached(*root);
    }
}

void ReadAsset(const nlohmann::json& value, NoOtherContent& resolver) {
    if (!value.is_object()) return;
    const auto type = value.find("type");
    const auto fields = value.find("fields");
    if (type == value.end() || !type->is_string() || fields == value.end()) return;
    const sky::TypeInfo* info = sky::TypeRegistry::Find(type->get<std::string>());
    if (info == nullptr || info->GetCategory() != sky::TypeInfo::Category::DataAsset ||
        info->IsAbstract()) {
        return;
    }
    std::unique_ptr<sky::DataAsset> asset = info->CreateAs<sky::DataAsset>();
    if (!asset) return;
    sky::ContentReadContext context("fuzz.asset.json", resolver, nullptr);
    context.ReadFields(*asset, *info, *fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sky::fuzz::SilenceLog();
    static sky::Engine engine;
    static const bool registered = [] {
        sky::RegisterTypes<sky::test::KindsProbe, sky::test::ProbeAsset>();
        return true;
    }();
    (void)registered;
    const sky::ParsedJson parsed = sky::ParseJsonText(sky::fuzz::Text(data, size), "fuzz", true);
    if (!parsed.value) return 0;
    NoOtherContent resolver;
    ReadTree(*parsed.value, resolver);
    ReadAsset(*parsed.value, resolver);
    return 0;
}
