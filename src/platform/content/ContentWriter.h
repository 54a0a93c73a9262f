#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "platform/core/Fields.h"

namespace sky {

class Component;
class Scene;
class SceneObject;
class TemplateCache;

/// Writes object trees in the format the loader reads, so that tools can save what they
/// made: a template (one root object) or a scene ({"objects": [...]}). Values equal to a new
/// object's are left out. References to objects of the tree become paths, to cached
/// templates {"template": path}, to data assets their names; others cannot be written and
/// become null, with a warning. Main thread only.
class ContentWriter final : private WriteContext {
  public:
    /// `templates` (may be null) names template roots that references point at.
    explicit ContentWriter(const TemplateCache* templates);
    ~ContentWriter() override;

    nlohmann::json TemplateToJson(const SceneObject& root);
    nlohmann::json SceneToJson(const Scene& scene);

  private:
    void IndexPaths(const SceneObject& object, const std::string& parentPath);
    nlohmann::json ObjectToJson(const SceneObject& object);
    nlohmann::json ComponentToJson(const Component& component);
    const Object& DefaultsOf(const TypeInfo& type);
    nlohmann::json ReferenceTo(const Object* target) override;

    const TemplateCache* _templates;
    std::unordered_map<const Object*, std::string> _paths;
    std::unordered_map<const TypeInfo*, std::unique_ptr<Object>> _defaults;
};

}  // namespace sky
