/*
 * Turns live object trees into JSON, leaving out most values a new object would have anyway. Each
 * public call walks the tree twice: first to index the path of every object that will be written,
 * then to emit it. The index has to be complete before the first component is written, because
 * writing a field can call back into ReferenceTo, and its target may come later in the tree.
 */
#include "platform/content/ContentWriter.h"

#include "platform/content/ResourceLoader.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace sky {

namespace {
// Gives an empty object for an identity transform, which ObjectToJson takes as the sign to leave
// the key out. A position with z = 0 loses its third number, so (3, 4, 0) becomes [3, 4].
nlohmann::json TransformToJson(const Transform& transform) {
    using detail::FloatsToJson;
    nlohmann::json json = nlohmann::json::object();
    const Vector3& p = transform.localPosition();
    if (!(p == Vector3()))
        json["position"] = p.z == 0.0f ? FloatsToJson(p.x, p.y) : FloatsToJson(p.x, p.y, p.z);
    const Quaternion& q = transform.localRotation();
    // A rotation about z alone has x and y at zero and goes out as one angle in degrees. Any other
    // rotation keeps its four quaternion components, with no Euler conversion.
    if (!(q == Quaternion::Identity())) {
        json["rotation"] = q.x == 0.0f && q.y == 0.0f
                               ? detail::FloatToJson(transform.localEulerAngles().z)
                               : FloatsToJson(q.x, q.y, q.z, q.w);
    }
    const Vector3& s = transform.localScale();
    // The reader fills a missing z with 1, so (2, 2, 1) can be written as [2, 2]. It must not be
    // shortened to the number 2, which the reader applies to z as well.
    if (!(s == Vector3::One()))
        json["scale"] = s.z == 1.0f ? FloatsToJson(s.x, s.y) : FloatsToJson(s.x, s.y, s.z);
    return json;
}
}  // namespace

ContentWriter::ContentWriter(const TemplateCache* templates) : _templates(templates) {}

ContentWriter::~ContentWriter() = default;

nlohmann::json ContentWriter::TemplateToJson(const SceneObject& root) {
    // The keys are object addresses, so entries from an earlier call would let references resolve
    // to paths that this output does not contain.
    _paths.clear();
    IndexPaths(root, "");
    return ObjectToJson(root);
}

nlohmann::json ContentWriter::SceneToJson(const Scene& scene) {
    _paths.clear();
    // All roots are indexed before any is written, so a field in the first root can refer to an
    // object under the last.
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (!scene.GetRoot(i)->IsDestroyed()) IndexPaths(*scene.GetRoot(i), "");
    }
    nlohmann::json objects = nlohmann::json::array();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (!scene.GetRoot(i)->IsDestroyed()) objects.push_back(ObjectToJson(*scene.GetRoot(i)));
    }
    return {{"objects", std::move(objects)}};
}

// A destroyed child is skipped together with its subtree, so references into it are not found
// here. A root "Player" with a child "Body" gives "Player" and "Player/Body".
void ContentWriter::IndexPaths(const SceneObject& object, const std::string& parentPath) {
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    _paths.emplace(&object, path);  // the first of several with one path wins, as when reading
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (!object.GetChild(i)->IsDestroyed()) IndexPaths(*object.GetChild(i), path);
    }
}

nlohmann::json ContentWriter::ObjectToJson(const SceneObject& object) {
    nlohmann::json json = {{"name", object.name()}};
    if (!object.activeSelf()) json["active"] = false;
    if (object.layer() != 0) json["layer"] = object.layer();
    nlohmann::json transform = TransformToJson(object.transform());
    if (!transform.empty()) json["transform"] = std::move(transform);
    nlohmann::json components = nlohmann::json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* component = object.GetComponentAt(i);
        if (component->IsAlive()) components.push_back(ComponentToJson(*component));
    }
    if (!components.empty()) json["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (!object.GetChild(i)->IsDestroyed())
            children.push_back(ObjectToJson(*object.GetChild(i)));
    }
    if (!children.empty()) json["children"] = std::move(children);
    return json;
}

nlohmann::json ContentWriter::ComponentToJson(const Component& component) {
    const TypeInfo& type = component.Type();
    nlohmann::json json = {{"type", type.Name()}};
    if (!component.enabled()) json["enabled"] = false;
    const Object& defaults = DefaultsOf(type);
    nlohmann::json fields = nlohmann::json::object();
    // Values are compared in their JSON form, so a field type needs no equality of its own. A
    // reference that cannot be saved has already become null here, and its key is dropped if the
    // default is null too.
    for (const FieldInfo& field : type.Fields()) {
        nlohmann::json value = field.write(component, *this);
        if (value != field.write(defaults, *this)) fields[field.name] = std::move(value);
    }
    if (!fields.empty()) json["fields"] = std::move(fields);
    return json;
}

const Object& ContentWriter::DefaultsOf(const TypeInfo& type) {
    // This is a reference to the map's own slot, so the assignment below fills the cache and later
    // components of the type reuse the same default object.
    std::unique_ptr<Object>& defaults = _defaults[&type];
    if (!defaults) defaults = type.CreateAs<Object>();
    return *defaults;
}

nlohmann::json ContentWriter::ReferenceTo(const Object* target) {
    if (target == nullptr) return nullptr;
    if (const auto* asset = dynamic_cast<const DataAsset*>(target)) return asset->assetName;
    const auto* component = dynamic_cast<const Component*>(target);
    const SceneObject* object =
        component != nullptr ? &component->sceneObject() : dynamic_cast<const SceneObject*>(target);
    if (object == nullptr) return nullptr;
    nlohmann::json reference;
    // The written tree is asked before the template cache, so when a cached template is itself
    // being written, references to its root become paths. An object is then a plain string,
    // "Player/Body"; a component needs the object form, {"object": "Player/Body", "component":
    // type name}.
    if (auto it = _paths.find(object); it != _paths.end()) {
        if (component == nullptr) return it->second;
        reference = {{"object", it->second}};
    } else if (const std::string* path = _templates ? _templates->PathOf(object) : nullptr) {
        reference = {{"template", *path}};
    } else {
        Log::Warning("CONTENT: a reference to " + object->Path() +
                     " leaves what is written and cannot be saved; it is written as null");
        return nullptr;
    }
    if (component != nullptr) reference["component"] = component->Type().Name();
    return reference;
}

}  // namespace sky
