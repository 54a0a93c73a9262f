#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/content/ContentPaths.h"
#include "platform/core/DataAsset.h"

namespace sky {

class ContentResolver;

/// Data assets below content/data, each read on first use and kept for the run. A file
/// `content/data/<name>.asset.json` holds {"type": TypeName, "fields": {...}}. Main thread only.
class DataAssetStore {
  public:
    DataAssetStore(const ContentPaths& paths, ContentResolver& resolver);
    DataAssetStore(const DataAssetStore&) = delete;
    DataAssetStore& operator=(const DataAssetStore&) = delete;

    /// The asset named `name` (its path below content/data without extension), or nullptr with
    /// an error when there is none or it cannot be read; a missing name is reported once.
    DataAsset* Find(std::string_view name);

    /// The extension every data-asset file has.
    static constexpr std::string_view Extension() { return ".asset.json"; }

  private:
    DataAsset* Read(const std::string& key, const std::filesystem::path& file);

    const ContentPaths& _paths;
    ContentResolver& _resolver;
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> _assets;  // null: none
};

/// The running engine's data assets (through its ContentModule).
class DataAssets {
  public:
    /// The asset named `name`, of any type; nullptr when there is none.
    static DataAsset* FindAny(std::string_view name);
    /// The asset named `name` if it is a T; nullptr (with a warning when it is another type).
    template <class T>
    static T* Find(std::string_view name) {
        DataAsset* asset = FindAny(name);
        if (asset == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(asset);
        if (typed == nullptr) {
            if constexpr (requires { T::StaticType(); }) {
                WarnWrongType(*asset, T::StaticType().Name());
            } else {
                WarnWrongType(*asset, "the type asked for");
            }
        }
        return typed;
    }

  private:
    static void WarnWrongType(const DataAsset& asset, const std::string& wanted);
};

}  // namespace sky
