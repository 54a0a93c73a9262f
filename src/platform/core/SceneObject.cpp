/*
 * Keeps the object tree: each object is owned by its parent's child list or, for a root, by its
 * scene's root list, and OwnerList finds which. Moves take the owning pointer out of one list and
 * put it in another, so the object's address does not change. Changes that affect objects in a
 * scene are passed on to the Engine, while a detached tree is edited without it.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OwnedList.h"

namespace sky {

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

const TypeInfo& SceneObject::Type() const {
    static const TypeInfo type("SceneObject", TypeInfo::Category::SceneObject, nullptr, nullptr);
    return type;
}

bool SceneObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the whole branch below it inactive.
    for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    // Read before the flag changes, so the engine is told only when the effective state flips;
    // under an inactive parent the call just stores the flag.
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    if (_scene != nullptr && wasActive != activeInHierarchy())
        Engine::Current().ActiveChanged(*this);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("CORE: layer " + std::to_string(layer) + " is outside 0..31 on " + Path());
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    // By index: a hook may add components.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components[i]->IsActiveAndEnabled()) _components[i]->OnLayerChanged();
    }
}

// Counts the object itself as a match, so parenting an object to itself is refused by the same
// test.
static bool IsSelfOrAncestor(const SceneObject* candidate, const SceneObject* of) {
    for (const SceneObject* o = of; o != nullptr; o = o->parent()) {
        if (o == candidate) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == _parent || IsDestroyed()) return;
    // A cycle would leave the branch owning itself, cut off from the scene, and make the walks up
    // the parents endless.
    if (newParent != nullptr && IsSelfOrAncestor(this, newParent)) {
        Log::Error("CORE: cannot parent " + Path() + " under itself or its own child");
        return;
    }
    // Such an object has no owner list here, so there is no owning pointer to move.
    if (_parent == nullptr && _scene == nullptr) {
        Log::Error("CORE: a detached root cannot be re-parented; instantiate it instead");
        return;
    }
    // World values and the active state are captured first, because they depend on the parent
    // about to be replaced.
    const Vector3 worldPosition = _transform.position();
    const Quaternion worldRotation = _transform.rotation();
    const Vector3 worldScale = _transform.lossyScale();
    const bool wasActive = activeInHierarchy();
    Scene* const oldScene = _scene;

    // Watchers below move with this object: their counts leave the old parents for the new.
    const int watchers = _transform.watchedBelow();
    if (_parent != nullptr) _parent->transform().CountWatchers(-watchers);
    // Must come before _parent changes, since OwnerList reads it to find the list to take from.
    // From here until the push or AddRoot below, this local pointer alone keeps the object alive.
    std::unique_ptr<SceneObject> self = TakeOutOf(*OwnerList(), this);
    assert(self);
    if (newParent != nullptr) {
        _parent = newParent;
        newParent->_children.push_back(std::move(self));
    } else {
        _parent = nullptr;
        // A null parent makes the object the last root of the scene it was already in.
        oldScene->AddRoot(std::move(self), oldScene->RootCount());
    }
    Scene* const newScene = newParent != nullptr ? newParent->_scene : oldScene;
    if (newScene != oldScene) Engine::Current().SetScene(*this, newScene);
    if (_parent != nullptr) _parent->transform().CountWatchers(watchers);
    if (watchers != 0) _transform.TellWatchers();

    if (keepWorldPosition) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        const Vector3 parentScale =
            _parent != nullptr ? _parent->transform().lossyScale() : Vector3::One();
        // Dividing by the parent's scale gives the local one: world 2 under parent 4 becomes 0.5.
        // A parent scale of 0 has no inverse, so the world value is used unchanged.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _transform.SetLocalScale({div(worldScale.x, parentScale.x),
                                  div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    // Comes last, so the hierarchy and transform are settled before the engine reacts.
    if (_scene != nullptr && wasActive != activeInHierarchy()) {
        Engine::Current().ActiveChanged(*this);
    }
}

SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& child : _children) {
        // Destroyed children may still be in the list, so they are skipped by hand.
        if (child->IsDestroyed() || child->_name != head) continue;
        if (slash == std::string_view::npos) return child.get();
        // Siblings may share a name: for "Arm/Hand", a first Arm without a Hand does not end the
        // search.
        if (SceneObject* found = child->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

size_t SceneObject::SiblingIndex() const {
    if (const auto* list = OwnerList()) {
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].get() == this) return i;
        }
    }
    // A detached root has no list and also reads as 0, the same as a first sibling.
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    std::vector<std::unique_ptr<SceneObject>>* list = OwnerList();
    if (list == nullptr) return;
    std::unique_ptr<SceneObject> self = TakeOutOf(*list, this);
    if (!self) return;
    // The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A, and
    // anything larger is cut to 2 as well.
    index = std::min(index, list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    assert(component && component->_owner == nullptr);
    if (!component || IsDestroyed()) return nullptr;
    Component* raw = component.get();
    // The owner is set and the component stored before the engine hears of it, so engine code can
    // already reach its object.
    raw->_owner = this;
    _components.push_back(std::move(component));
    // Outside a scene nothing is registered here; the component is only stored.
    if (_scene != nullptr) {
        Engine& engine = Engine::Current();
        engine.RegisterComponent(*raw);
        engine.UpdateActiveAndEnabled(*raw);
    }
    return raw;
}

SceneObject* SceneObject::AttachDetachedChild(std::unique_ptr<SceneObject> child) {
    assert(child && child->_parent == nullptr && child->_scene == nullptr);
    // Adding here would bypass the engine for an object already in a scene. On refusal the child
    // is destroyed with the unique_ptr parameter.
    if (_scene != nullptr) {
        Log::Error("CORE: " + Path() + " is in a scene; use Engine::Adopt to add children to it");
        return nullptr;
    }
    SceneObject* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    return raw;
}

std::string SceneObject::Path() const {
    std::string path = _name;
    // Prepends each ancestor while walking up, so the root's name ends up first, as in
    // "Root/Arm/Hand".
    for (const SceneObject* o = _parent; o != nullptr; o = o->_parent) path = o->_name + "/" + path;
    return path;
}

std::vector<std::unique_ptr<SceneObject>>* SceneObject::OwnerList() const {
    if (_parent != nullptr) return &_parent->_children;
    // Null means a detached root, which no list in a scene or parent owns; callers must allow for
    // it.
    return _scene != nullptr ? &_scene->_roots : nullptr;
}

}  // namespace sky
