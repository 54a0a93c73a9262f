#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Fields.h"

namespace sky {

class Component;
class DataAsset;
class SceneObject;

/// What a content file's references reach beyond the file: templates and data assets.
class ContentResolver {
  public:
    virtual ~ContentResolver() = default;
    /// A cached template root by resource path; nullptr when there is none (already logged).
    virtual SceneObject* LoadTemplate(std::string_view path) = 0;
    /// A data asset by name, loaded on first use; nullptr when there is none.
    virtual DataAsset* FindDataAsset(std::string_view name) = 0;
};

/// The objects of one file by path ("Root/Child"), for references inside the file.
class ObjectPathIndex {
  public:
    void Add(const std::string& path, SceneObject* object);
    /// The object at `path`; `ambiguous` is set when several share the path (the first wins).
    SceneObject* Find(std::string_view path, bool& ambiguous) const;

  private:
    std::unordered_map<std::string, SceneObject*> _objects;
    std::unordered_set<std::string> _ambiguous;
};

/// Reads the field values of one file: resolves references and logs warnings naming the file
/// and where in it ("CONTENT: scenes/a.scene.json: Player/Body (Rigidbody2D): ...").
class ContentReadContext final : public ReadContext {
  public:
    /// `paths` may be null (data-asset files have no objects to refer to).
    ContentReadContext(std::string displayName, ContentResolver& resolver,
                       const ObjectPathIndex* paths);

    /// Where the next warnings come from: an object path, a component or an asset name.
    void SetLocation(std::string location) { _location = std::move(location); }
    const std::string& displayName() const { return _displayName; }

    void Warn(std::string_view message) override;
    Object* ResolveReference(const nlohmann::json& value, bool wantsAsset) override;

    /// Reads every key of `fields` (a JSON object) into `target` through its type's field
    /// list; unknown keys and wrong kinds are warnings, the rest still loads.
    void ReadFields(Object& target, const TypeInfo& type, const nlohmann::json& fields);

  private:
    Object* ResolveObjectForm(const nlohmann::json& value);
    Object* FindPath(const std::string& path);

    std::string _displayName;
    ContentResolver& _resolver;
    const ObjectPathIndex* _paths;
    std::string _location;
};

/// The component of a registered type name on `object`, or nullptr.
Component* FindComponentByTypeName(const SceneObject& object, std::string_view typeName);

}  // namespace sky
