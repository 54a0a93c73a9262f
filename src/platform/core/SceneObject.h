#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace sky {

class Scene;

/// A node of a scene: name, active flag, layer, transform, ordered children and components.
/// Owned by its parent or its scene (or, for templates, by whoever made it detached).
class SceneObject final : public Object {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const TypeInfo& Type() const override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Own flag.
    bool activeSelf() const { return _activeSelf; }
    /// Own flag and every parent's.
    bool activeInHierarchy() const;
    /// Activating a tree runs OnCreate (first time) then OnEnable per component, in tree order;
    /// deactivating runs OnDisable and stops the components' routines.
    void SetActive(bool active);

    /// Collision category and render layer, 0..31.
    int layer() const { return _layer; }
    void SetLayer(int layer);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    SceneObject* parent() const { return _parent; }
    /// Moves under `newParent` (nullptr: a root of the same scene). keepWorldPosition keeps the
    /// world pose; otherwise the local values stay.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
    size_t ChildCount() const { return _children.size(); }
    SceneObject* GetChild(size_t index) const { return _children[index].get(); }
    /// A direct child by name, or a path "a/b/c" of names.
    SceneObject* FindChild(std::string_view nameOrPath) const;
    /// Its place among its siblings (the scene's roots, for a root); 0 for a detached root.
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);

    /// The scene it lives in; nullptr for a detached (template) tree.
    Scene* scene() const { return _scene; }

    /// Adds a component of type T (registered or not). Hooks run at once if the object is
    /// active in a loaded scene.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>()));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    /// Builds a detached (template) tree; objects in a scene take children through
    /// Engine::Adopt or SetParent instead.
    SceneObject* AttachDetachedChild(std::unique_ptr<SceneObject> child);
    size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(size_t index) const { return _components[index].get(); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (T* t = ComponentClass::Cast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (T* t = ComponentClass::Cast<T>(c.get())) found.push_back(t);
        }
        return found;
    }
    /// This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (child->IsDestroyed()) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    /// This object first, then up the parent chain.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    /// Kept when a single scene load replaces the loaded scenes (roots only).
    bool keepAcrossLoads() const { return _keepAcrossLoads; }
    void SetKeepAcrossLoads(bool keep) { _keepAcrossLoads = keep; }

    bool IsDestroyed() const { return !IsAlive(); }
    /// The path of names from the root, "Root/Child/Leaf".
    std::string Path() const;

  private:
    friend class Engine;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (const auto& child : _children) {
            if (!child->IsDestroyed()) child->CollectInChildren<T>(found, includeInactive);
        }
    }
    /// The list that owns this object: its parent's children or its scene's roots; nullptr for
    /// a detached root.
    std::vector<std::unique_ptr<SceneObject>>* OwnerList() const;

    std::string _name;
    bool _activeSelf = true;
    bool _keepAcrossLoads = false;
    int _layer = 0;
    Transform _transform;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

template <class T>
T* AdaptReference(Object* resolved) {
    if (resolved == nullptr) return nullptr;
    if (T* direct = dynamic_cast<T*>(resolved)) return direct;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* object = dynamic_cast<SceneObject*>(resolved)) return object->GetComponent<T>();
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (auto* component = dynamic_cast<Component*>(resolved)) return &component->sceneObject();
    }
    return nullptr;
}

}  // namespace sky
