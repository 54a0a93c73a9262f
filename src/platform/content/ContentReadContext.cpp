/*
 * Turns JSON values into object references while content is read, and logs problems with the
 * display name and current location in front. ResolveReference chooses the route: asset names go
 * to the resolver, plain strings to the path index, and JSON objects to ResolveObjectForm, which
 * finds a template or object and then, if asked, a component on it. A reference that cannot be
 * resolved gives a warning and nullptr, so reading can go on.
 */
#include "platform/content/ContentReadContext.h"

#include "platform/content/JsonFile.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sky {

void ObjectPathIndex::Add(const std::string& path, SceneObject* object) {
    // emplace keeps the first object under a path; a later one only marks the path ambiguous.
    // After two adds of "A/B", Find returns the first object and sets ambiguous.
    if (!_objects.emplace(path, object).second) _ambiguous.insert(path);
}

SceneObject* ObjectPathIndex::Find(std::string_view path, bool& ambiguous) const {
    const std::string key(path);
    auto it = _objects.find(key);
    ambiguous = it != _objects.end() && _ambiguous.count(key) > 0;
    return it == _objects.end() ? nullptr : it->second;
}

// Returns the first living component whose own type name matches exactly; a base type's name does
// not match a derived component.
Component* FindComponentByTypeName(const SceneObject& object, std::string_view typeName) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (component->IsAlive() && component->Type().Name() == typeName) return component;
    }
    return nullptr;
}

ContentReadContext::ContentReadContext(std::string displayName, ContentResolver& resolver,
                                       const ObjectPathIndex* paths)
    : _displayName(std::move(displayName)), _resolver(resolver), _paths(paths) {}

void ContentReadContext::Warn(std::string_view message) {
    std::string line = "CONTENT: " + _displayName;
    // The location is left out while it is empty, which avoids a doubled colon.
    if (!_location.empty()) line += ": " + _location;
    line += ": ";
    line += message;
    Log::Warning(line);
}

// wantsAsset comes from the caller, because a bare string could be an asset name or an object
// path. JSON null has no branch here and would end in a warning, so it must be handled before the
// call.
Object* ContentReadContext::ResolveReference(const nlohmann::json& value, bool wantsAsset) {
    if (wantsAsset) {
        if (!value.is_string()) {
            Warn("a data-asset reference is the asset's name, not " + JsonPreview(value));
            return nullptr;
        }
        const std::string name = value.get<std::string>();
        DataAsset* asset = _resolver.FindDataAsset(name);
        if (asset == nullptr) Warn("no data asset named \"" + TextPreview(name) + "\"");
        return asset;
    }
    if (value.is_string()) return FindPath(value.get<std::string>());
    if (value.is_object()) return ResolveObjectForm(value);
    Warn("a reference is an object path, {\"template\": path}, {\"object\": path} or null, not " +
         JsonPreview(value));
    return nullptr;
}

Object* ContentReadContext::ResolveObjectForm(const nlohmann::json& value) {
    const auto templatePath = value.find("template");
    const auto objectPath = value.find("object");
    SceneObject* object = nullptr;
    // A "template" string wins when both keys are present; a "template" that is not a string is
    // passed over in favour of "object".
    if (templatePath != value.end() && templatePath->is_string()) {
        object = _resolver.LoadTemplate(templatePath->get<std::string>());
        if (object == nullptr) {
            Warn("no template at \"" + TextPreview(templatePath->get<std::string>()) + "\"");
        }
    } else if (objectPath != value.end() && objectPath->is_string()) {
        // FindPath returns the general Object type, so the cast recovers the scene object; a null
        // result stays null.
        object = dynamic_cast<SceneObject*>(FindPath(objectPath->get<std::string>()));
    } else {
        Warn("a reference object needs a \"template\" or \"object\" path string: " +
             JsonPreview(value));
        return nullptr;
    }
    const auto componentName = value.find("component");
    // A null object has already been warned about, so it returns without a second message. Without
    // "component" the reference is to the object itself.
    if (object == nullptr || componentName == value.end()) return object;
    if (!componentName->is_string()) {
        Warn("\"component\" is a type name string: " + JsonPreview(value));
        return nullptr;
    }
    Component* component = FindComponentByTypeName(*object, componentName->get<std::string>());
    if (component == nullptr) {
        Warn("no " + TextPreview(componentName->get<std::string>()) + " on " + object->Path());
    }
    return component;
}

Object* ContentReadContext::FindPath(const std::string& path) {
    // Without an index there are no paths to search, so every object path is refused here,
    // including one from the "object" form.
    if (_paths == nullptr) {
        Warn("object path \"" + TextPreview(path) +
             "\" has nothing to refer to outside a scene or template");
        return nullptr;
    }
    bool ambiguous = false;
    SceneObject* found = _paths->Find(path, ambiguous);
    if (found == nullptr) {
        Warn("no object at path \"" + TextPreview(path) + "\"");
    } else if (ambiguous) {
        // An ambiguous path still resolves, so this warning does not mean the reference is null.
        Warn("several objects have the path \"" + TextPreview(path) + "\"; the first is used");
    }
    return found;
}

void ContentReadContext::ReadFields(Object& target, const TypeInfo& type,
                                    const nlohmann::json& fields) {
    if (!fields.is_object()) {
        Warn("\"fields\" is an object of field values, not " + JsonPreview(fields));
        return;
    }
    // Passing this context along lets the field reader resolve references and warn under the same
    // display name and location.
    ReadFieldValues(target, type.Fields(), fields, *this);
}

}  // namespace sky
