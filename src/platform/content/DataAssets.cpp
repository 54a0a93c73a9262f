/*
 * Loads data assets from JSON files on first request and keeps them by key for the life of the
 * store. Find turns a name into a file and a key and answers from the map if it can; otherwise
 * Read parses the file, checks the type, creates the object and fills its fields, which may ask
 * the resolver for further assets. The static DataAssets calls reach the store through the running
 * ContentModule.
 */
#include "platform/content/DataAssets.h"

#include "platform/content/ContentModule.h"
#include "platform/content/ContentReadContext.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

namespace sky {

namespace fs = std::filesystem;

DataAssetStore::DataAssetStore(const ContentPaths& paths, ContentResolver& resolver)
    : _paths(paths), _resolver(resolver) {}

DataAsset* DataAssetStore::Find(std::string_view name) {
    std::optional<fs::path> file = _paths.Resolve("data", name, Extension(), "data-asset name");
    if (!file) return nullptr;
    const std::string key = ContentPaths::Key(name);
    // The entry found may be null: a file that failed once gives nullptr from then on, without
    // being read or logged again.
    if (auto it = _assets.find(key); it != _assets.end()) return it->second.get();
    return Read(key, *file);
}

DataAsset* DataAssetStore::Read(const std::string& key, const fs::path& file) {
    _assets[key] = nullptr;  // remembered as missing unless it loads below
    const std::string display = _paths.Display(file);
    const ParsedJson parsed = ReadJsonFile(file, display, true);
    if (!parsed.value) {
        Log::Error("CONTENT: " + FailureMessage(parsed, "data asset"));
        return nullptr;
    }
    const nlohmann::json& json = *parsed.value;
    // Anything but an object yields end() here, so a wrong root and a missing "type" share the one
    // check and message below.
    const auto typeName = json.is_object() ? json.find("type") : json.end();
    if (typeName == json.end() || !typeName->is_string()) {
        Log::Error("CONTENT: " + display +
                   ": a data asset is {\"type\": TypeName, \"fields\": {...}}");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Find(typeName->get<std::string>());
    if (type == nullptr || type->GetCategory() != TypeInfo::Category::DataAsset ||
        type->IsAbstract()) {
        Log::Error("CONTENT: " + display + ": " + typeName->get<std::string>() +
                   " is not a registered data-asset type");
        return nullptr;
    }
    std::unique_ptr<DataAsset> made = type->CreateAs<DataAsset>();
    if (!made) {
        Log::Error("CONTENT: " + display + ": " + type->Name() + " does not derive from DataAsset");
        return nullptr;
    }
    // The object itself does not move when the map takes ownership, so this pointer stays good
    // even if nested loads make the map rehash.
    DataAsset* asset = made.get();
    asset->assetName = key;
    // Stored before its fields are read, so assets that refer to each other resolve.
    _assets[key] = std::move(made);

    ContentReadContext context(display, _resolver, nullptr);
    // Problems from here on are only warnings; the asset is returned with whatever could be read.
    for (const auto& [entry, value] : json.items()) {
        if (entry == "type") continue;
        if (entry == "fields") {
            context.ReadFields(*asset, *type, value);
        } else {
            context.Warn("unknown key \"" + TextPreview(entry) +
                         "\"; field values go in \"fields\"");
        }
    }
    return asset;
}

DataAsset* DataAssets::FindAny(std::string_view name) {
    ContentModule* content = ContentModule::Require("DataAssets::Find");
    return content != nullptr ? content->dataAssets().Find(name) : nullptr;
}

void DataAssets::WarnWrongType(const DataAsset& asset, const std::string& wanted) {
    Log::Warning("CONTENT: data asset \"" + asset.assetName + "\" is a " + asset.Type().Name() +
                 ", not a " + wanted);
}

}  // namespace sky
