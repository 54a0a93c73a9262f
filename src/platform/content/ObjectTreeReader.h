#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/ContentReadContext.h"

namespace sky {

class Component;
class SceneObject;

/// The deepest object tree a file may build, copies of templates included (a root alone is
/// 1 deep): engine walks over trees recurse, and no authored tree comes near it.
inline constexpr int kMaxObjectDepth = 128;

/// Builds detached object trees from the JSON of one scene or template file, in two steps:
/// BuildObjects makes every object and component (an entry with "template" starts as a copy
/// of that template), ReadFields then fills in field values, so that references may point
/// anywhere in the file. Bad entries are warnings; nothing throws. A template copy that would
/// make the tree deeper than kMaxObjectDepth is an empty object instead.
/// The JSON passed to BuildObjects must outlive ReadFields.
class ObjectTreeReader {
  public:
    ObjectTreeReader(std::string displayName, ContentResolver& resolver);

    /// Makes one root object (with children and components) from its JSON; nullptr when the
    /// value is not an object (after a warning). `defaultName` names a root without "name".
    std::unique_ptr<SceneObject> BuildObjects(const nlohmann::json& object,
                                              const std::string& defaultName = "Object");
    /// Reads the field values of every component made so far. Call once, after the last
    /// BuildObjects.
    void ReadFields();

  private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string location;
    };

    /// `depth` is the object's own in the tree (the root's is 1).
    std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& json,
                                             const std::string& parentPath,
                                             const std::string& defaultName, int depth);
    /// The template an object entry at `depth` copies ({"template": path}), or nullptr.
    const SceneObject* InstanceSource(const nlohmann::json& json, const std::string& parentPath,
                                      int depth);
    void IndexPaths(SceneObject& object, const std::string& path);
    void ReadOverrides(SceneObject& instance, const nlohmann::json& overrides,
                       const std::string& path);
    void ReadObjectProperties(SceneObject& object, const nlohmann::json& json);
    void ReadTransform(SceneObject& object, const nlohmann::json& json);
    void BuildComponent(SceneObject& object, const nlohmann::json& json, const std::string& path);

    ContentResolver& _resolver;
    ObjectPathIndex _paths;
    ContentReadContext _context;
    std::vector<PendingFields> _pending;
};

}  // namespace sky
