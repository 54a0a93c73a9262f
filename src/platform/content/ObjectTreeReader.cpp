/*
 * Builds detached object trees from JSON in two phases. BuildObjects creates objects, copies
 * templates, attaches components and records paths, but only queues the field values; ReadFields
 * then applies the queue. The split lets a field refer to an object or component that comes later
 * in the file. Queue entries point into both the JSON and the built objects, so both must stay
 * alive and in place until ReadFields has run. A malformed part brings a warning, and the rest
 * still loads.
 */
#include "platform/content/ObjectTreeReader.h"

#include <algorithm>

#include "platform/content/JsonFile.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace sky {

namespace {
/// Objects on the longest way from `object` down to a leaf, `object` included.
int TreeHeight(const SceneObject& object) {
    // A leaf has height 1; a root with a child and a grandchild has height 3.
    int below = 0;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        below = std::max(below, TreeHeight(*object.GetChild(i)));
    return below + 1;
}
}  // namespace

// The context gets a pointer to _paths, not a copy, so objects indexed during building can be
// found when the fields are read.
ObjectTreeReader::ObjectTreeReader(std::string displayName, ContentResolver& resolver)
    : _resolver(resolver), _context(std::move(displayName), resolver, &_paths) {}

// The root counts as depth 1 and its name starts every path below it. Neither the path index nor
// the queue is cleared here, so several roots can be built before one ReadFields call and refer to
// each other.
std::unique_ptr<SceneObject> ObjectTreeReader::BuildObjects(const nlohmann::json& object,
                                                            const std::string& defaultName) {
    return BuildObject(object, "", defaultName, 1);
}

std::unique_ptr<SceneObject> ObjectTreeReader::BuildObject(const nlohmann::json& json,
                                                           const std::string& parentPath,
                                                           const std::string& defaultName,
                                                           int depth) {
    if (!json.is_object()) {
        // There is no name to report for a value that is not an object, so the warning names the
        // parent.
        _context.SetLocation(parentPath);
        _context.Warn("an object is a JSON object, not " + JsonPreview(json));
        return nullptr;
    }
    const SceneObject* source = InstanceSource(json, parentPath, depth);
    // An explicit "name" wins over the template's name, which wins over the default. A "name" of
    // the wrong kind leaves the choice made here in place.
    std::string name = source != nullptr ? source->name() : defaultName;
    if (const auto it = json.find("name"); it != json.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            _context.SetLocation(parentPath);
            _context.Warn("\"name\" is a string, not " + JsonPreview(*it));
        }
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    _context.SetLocation(path);
    if (name.find('/') != std::string::npos) {
        _context.Warn("a name with / cannot be reached by object paths");
    }
    std::unique_ptr<SceneObject> object =
        source != nullptr ? Engine::CloneDetached(*source) : std::make_unique<SceneObject>(name);
    object->SetName(name);
    // Has to run after the name is set and before the JSON children are attached. It covers the
    // objects a template copy brought along, while each child from the JSON indexes itself in its
    // own BuildObject call; run later, it would add those children twice.
    IndexPaths(*object, path);
    ReadObjectProperties(*object, json);

    if (const auto it = json.find("components"); it != json.end()) {
        if (it->is_array()) {
            // On a copy these come on top of the components the template already has; changing an
            // existing one is what "overrides" are for.
            for (const nlohmann::json& component : *it) BuildComponent(*object, component, path);
        } else {
            _context.SetLocation(path);
            _context.Warn("\"components\" is a list");
        }
    }
    if (const auto it = json.find("children"); it != json.end()) {
        if (it->is_array()) {
            for (const nlohmann::json& child : *it) {
                // A child is attached only once its own subtree is complete, which is why its path
                // and depth are handed down as arguments. A child that is not an object gives null
                // and is left out, and its siblings still load.
                if (auto made = BuildObject(child, path, "Object", depth + 1))
                    object->AttachDetachedChild(std::move(made));
            }
        } else {
            _context.SetLocation(path);
            _context.Warn("\"children\" is a list");
        }
    }
    if (const auto it = json.find("overrides"); it != json.end()) {
        if (source != nullptr) {
            // Overrides are queued after the fields of this object's components and children. As
            // the queue is applied in order, an outer override wins over a value set further
            // inside. Children added by this JSON are already attached and can be targets too.
            ReadOverrides(*object, *it, path);
        } else {
            // Building components and children has moved the location on, so it is set back before
            // warning.
            _context.SetLocation(path);
            _context.Warn("\"overrides\" only go with \"template\"");
        }
    }
    return object;
}

// Returns null both when no template is asked for and when the one named cannot be used. The
// caller then makes an empty object and still applies the other keys to it.
const SceneObject* ObjectTreeReader::InstanceSource(const nlohmann::json& json,
                                                    const std::string& parentPath, int depth) {
    const auto it = json.find("template");
    if (it == json.end()) return nullptr;
    _context.SetLocation(parentPath);
    if (!it->is_string()) {
        _context.Warn("\"template\" is a resource path string, not " + JsonPreview(*it));
        return nullptr;
    }
    const SceneObject* source = _resolver.LoadTemplate(it->get<std::string>());
    if (source == nullptr) {
        _context.Warn("no template at \"" + TextPreview(it->get<std::string>()) +
                      "\"; an empty object is made instead");
        return nullptr;
    }
    // The template's root takes the place of the object at `depth`, hence the minus one: at depth
    // 3, a template of height 4 fills levels 3 to 6, and 3 - 1 + 4 = 6. This is checked before the
    // copy is made.
    const int reached = depth - 1 + TreeHeight(*source);
    if (reached > kMaxObjectDepth) {
        _context.Warn("a copy of template \"" + TextPreview(it->get<std::string>()) +
                      "\" here would make the tree " + std::to_string(reached) +
                      " objects deep, more than " + std::to_string(kMaxObjectDepth) +
                      "; an empty object is made instead");
        return nullptr;
    }
    return source;
}

void ObjectTreeReader::IndexPaths(SceneObject& object, const std::string& path) {
    _paths.Add(path, &object);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.GetChild(i);
        IndexPaths(*child, path + "/" + child->name());
    }
}

void ObjectTreeReader::ReadOverrides(SceneObject& instance, const nlohmann::json& overrides,
                                     const std::string& path) {
    _context.SetLocation(path);
    if (!overrides.is_array()) {
        _context.Warn("\"overrides\" is a list of {\"object\", \"component\", \"fields\"}");
        return;
    }
    for (const nlohmann::json& entry : overrides) {
        _context.SetLocation(path);
        // For an entry that is not an object all three iterators are end(), so the check below
        // rejects it without a separate branch.
        const auto object = entry.is_object() ? entry.find("object") : entry.end();
        const auto component = entry.is_object() ? entry.find("component") : entry.end();
        const auto fields = entry.is_object() ? entry.find("fields") : entry.end();
        if (component == entry.end() || !component->is_string() || fields == entry.end() ||
            (object != entry.end() && !object->is_string())) {
            _context.Warn(
                "an override is {\"object\": path inside the copy, \"component\": type, "
                "\"fields\": {...}}, not " +
                JsonPreview(entry));
            continue;
        }
        // A missing or empty "object" means the root of the copy itself.
        const std::string inside = object != entry.end() ? object->get<std::string>() : "";
        SceneObject* target = inside.empty() ? &instance : instance.FindChild(inside);
        Component* found = target != nullptr
                               ? FindComponentByTypeName(*target, component->get<std::string>())
                               : nullptr;
        if (found == nullptr) {
            _context.Warn("the copy has no " + TextPreview(component->get<std::string>()) +
                          (inside.empty() ? "" : " on " + TextPreview(inside)) + " to override");
            continue;
        }
        // Stores the address of the value inside the JSON document, not a copy. Reading waits for
        // ReadFields because the values may refer to objects not built yet.
        _pending.push_back({found, &*fields, target->Path() + " (" + found->Type().Name() + ")"});
    }
}

void ObjectTreeReader::ReadObjectProperties(SceneObject& object, const nlohmann::json& json) {
    for (const auto& [key, value] : json.items()) {
        // These keys are handled by BuildObject and InstanceSource. A new key read there has to be
        // added here as well, or it is reported as unknown.
        if (key == "name" || key == "components" || key == "children" || key == "template" ||
            key == "overrides") {
            continue;
        }
        if (key == "active") {
            if (value.is_boolean()) {
                object.SetActive(value.get<bool>());
            } else {
                _context.Warn("\"active\" is true or false");
            }
        } else if (key == "layer") {
            // The range is tested on 64 bits before narrowing, so 4294967296 is refused and not
            // cut down to layer 0. A number written as 3.0 is not an integer in JSON terms here
            // and is refused too.
            if (value.is_number_integer() && value.get<int64_t>() >= 0 &&
                value.get<int64_t>() <= 31) {
                object.SetLayer(value.get<int>());
            } else {
                _context.Warn("\"layer\" is a whole number from 0 to 31, not " +
                              JsonPreview(value));
            }
        } else if (key == "transform") {
            ReadTransform(object, value);
        } else {
            _context.Warn("unknown object key \"" + TextPreview(key) + "\"");
        }
    }
}

// Sets only the keys that are present, so a copy of a template keeps its own position, rotation or
// scale wherever the JSON leaves one out.
void ObjectTreeReader::ReadTransform(SceneObject& object, const nlohmann::json& json) {
    if (!json.is_object()) {
        _context.Warn("\"transform\" is an object with position, rotation and scale");
        return;
    }
    Transform& transform = object.transform();
    for (const auto& [key, value] : json.items()) {
        if (key == "position") {
            Vector3 position;
            if (FieldTraits<Vector3>::Read(value, position, _context)) {
                transform.SetLocalPosition(position);
            } else {
                _context.Warn("\"position\" is [x, y] or [x, y, z]");
            }
        } else if (key == "rotation") {
            Quaternion rotation;
            if (FieldTraits<Quaternion>::Read(value, rotation, _context)) {
                transform.SetLocalRotation(rotation);
            } else {
                _context.Warn(
                    "\"rotation\" is a z angle in degrees, [x, y, z] degrees or [x, y, z, w]");
            }
        } else if (key == "scale") {
            float f[3] = {1.0f, 1.0f, 1.0f};
            size_t count = 0;
            // A single number scales all three axes, while a list of two sets z to 1 whatever it
            // was before: 2 gives (2, 2, 2) and [2, 3] gives (2, 3, 1).
            if (float uniform = 1.0f; JsonToFloat(value, uniform)) {
                transform.SetLocalScale({uniform, uniform, uniform});
            } else if (detail::ReadFloats(value, f, 2, 3, &count)) {
                transform.SetLocalScale({f[0], f[1], count == 3 ? f[2] : 1.0f});
            } else {
                _context.Warn("\"scale\" is a number, [x, y] or [x, y, z]");
            }
        } else {
            _context.Warn("unknown transform key \"" + TextPreview(key) + "\"");
        }
    }
}

// Checks everything about the type before creating it, so a rejected entry adds no component to
// the object. "enabled" takes effect at once, but "fields" are only queued.
void ObjectTreeReader::BuildComponent(SceneObject& object, const nlohmann::json& json,
                                      const std::string& path) {
    _context.SetLocation(path);
    const auto typeName = json.is_object() ? json.find("type") : json.end();
    if (!json.is_object() || typeName == json.end() || !typeName->is_string()) {
        _context.Warn("a component is {\"type\": name, \"fields\": {...}}, not " +
                      JsonPreview(json));
        return;
    }
    const std::string name = typeName->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (type == nullptr || type->GetCategory() != TypeInfo::Category::Component) {
        _context.Warn(type == nullptr ? "unknown component type " + name
                                      : name + " is not a component type");
        return;
    }
    if (type->IsAbstract()) {
        _context.Warn(name + " is abstract; use one of its concrete types");
        return;
    }
    std::unique_ptr<Component> made = type->CreateAs<Component>();
    if (!made) return;  // a registered component type always makes a Component
    // Ownership passes to the object here; the plain pointer is kept for "enabled" and for the
    // queue.
    Component* component = object.AttachComponent(std::move(made));
    const std::string location = path + " (" + name + ")";
    _context.SetLocation(location);
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (value.is_boolean()) {
                component->SetEnabled(value.get<bool>());
            } else {
                _context.Warn("\"enabled\" is true or false");
            }
        } else if (key == "fields") {
            // The location is stored with the entry because the context will have moved on to
            // other objects by the time the fields are read.
            _pending.push_back({component, &value, location});
        } else {
            _context.Warn("unknown component key \"" + TextPreview(key) +
                          "\"; field values go in \"fields\"");
        }
    }
}

// Call this once all objects of the file are built; a reference read earlier could miss its
// target. Entries are applied in the order they were queued, so a later one for the same field
// wins.
void ObjectTreeReader::ReadFields() {
    for (const PendingFields& pending : _pending) {
        _context.SetLocation(pending.location);
        _context.ReadFields(*pending.component, pending.component->Type(), *pending.fields);
    }
    // Keeps a second call from applying the values again through pointers whose JSON may be gone
    // by then.
    _pending.clear();
}

}  // namespace sky
