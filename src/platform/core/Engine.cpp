/*
 * Owns the scenes and modules and drives the life of objects and components. A new or cloned tree
 * is built detached, then adopted: linked into a scene, registered, and only then activated, which
 * runs OnCreate and OnEnable. Destroying runs the hooks first, marks the tree, and moves it to a
 * graveyard whose memory is freed later. Since a hook may change the tree or destroy things at any
 * point, walks hold weak handles and state is checked again after hooks. Per-frame hook lists hold
 * active components that have had their first frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/OwnedList.h"

namespace sky {

namespace {
/// Every engine alive, oldest first: when the current one goes, the newest left takes over.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}

/// Visits `object` and its descendants in tree order. Children are taken as weak handles first
/// so that hooks may change the tree while it is walked.
void ForEachInTree(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    // The visit may destroy the object itself, and its children must not be walked then.
    Ref<SceneObject> self(&object);
    visit(object);
    if (!self) return;
    std::vector<Ref<SceneObject>> children;
    children.reserve(object.ChildCount());
    for (size_t i = 0; i < object.ChildCount(); ++i) children.emplace_back(object.GetChild(i));
    for (const auto& child : children) {
        // A child that a hook destroyed or moved to another parent is skipped; children added
        // during the walk are not visited.
        if (SceneObject* c = child.Get(); c != nullptr && c->parent() == &object) {
            ForEachInTree(*c, visit);
        }
    }
}

std::vector<Ref<Component>> ComponentsOf(const SceneObject& object) {
    // Weak handles again: a hook of one component may destroy the next one in the list.
    std::vector<Ref<Component>> list;
    list.reserve(object.ComponentCount());
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        list.emplace_back(object.GetComponentAt(i));
    return list;
}
}  // namespace

Engine::Engine() {
    LiveEngines().push_back(this);
    _current = this;
}

Engine::~Engine() {
    {
        Scope own(*this);
        // Order matters here: objects go first, then the graveyard is freed, and only then the
        // modules, so component hooks and destructors still find the modules in place.
        if (_keptScene) UnloadScene(*_keptScene);
        while (!_scenes.empty()) UnloadScene(*_scenes.back());
        _routines.Compact();
        FreeGraveyard();
        _modules.clear();
        _locals.Clear();
    }
    std::erase(LiveEngines(), this);
    // With engines A, B and C alive, destroying the current C makes B current; destroying A leaves
    // C current.
    if (_current == this) _current = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine& Engine::Current() {
    // The check exists in debug builds only. Code that may run without an engine has to ask
    // CurrentOrNull instead.
    assert(_current != nullptr && "no engine is running");
    return *_current;
}

// Scenes -------------------------------------------------------------------------------------

Scene& Engine::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name)));
    // Only a scene made while none is active becomes the active one; later scenes leave it alone.
    if (_activeScene == nullptr) _activeScene = _scenes.back().get();
    return *_scenes.back();
}

void Engine::UnloadScene(Scene& scene) {
    while (scene.RootCount() > 0) DestroyImmediate(scene.GetRoot(scene.RootCount() - 1));
    // The kept scene is held outside _scenes, so it is released here; KeptScene makes a new one
    // when needed.
    if (&scene == _keptScene.get()) {
        _keptScene.reset();
        return;
    }
    std::unique_ptr<Scene> owned = TakeOutOf(_scenes, &scene);
    if (!owned) return;
    // The oldest remaining scene takes over: with A, B and C loaded and B active, unloading B
    // makes A active. The scene's memory lives until this function returns.
    if (_activeScene == owned.get()) {
        _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
    }
}

// A snapshot in load order, without the kept scene. The list stays intact if scenes are unloaded,
// but pointers to those scenes do not.
std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> list;
    for (const auto& s : _scenes) list.push_back(s.get());
    return list;
}

Scene& Engine::ActiveScene() {
    if (_activeScene == nullptr) CreateScene("Untitled");
    return *_activeScene;
}

void Engine::SetActiveScene(Scene& scene) { _activeScene = &scene; }

Scene& Engine::KeptScene() {
    if (!_keptScene) _keptScene = std::make_unique<Scene>("KeptAcrossLoads");
    return *_keptScene;
}

// Keeps the whole tree, since only a root can move between scenes: asking for a grandchild moves
// its topmost ancestor and everything below it.
void Engine::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent() != nullptr) root = root->parent();
    root->SetKeepAcrossLoads(true);
    Scene* from = root->scene();
    Scene& kept = KeptScene();
    // A detached tree is only marked, and one already in the kept scene has nowhere to move.
    if (from == nullptr || from == &kept) return;
    std::unique_ptr<SceneObject> owned = from->DetachRoot(root);
    kept.AddRoot(std::move(owned), kept.RootCount());
    // Only the scene pointers change. The components stay registered and active, so the move
    // itself runs no enable or disable hooks.
    SetScene(*root, &kept);
}

SceneObject* Engine::FindObject(std::string_view nameOrPath) const {
    // The first match in load order wins; the kept scene is searched last.
    for (const auto& scene : _scenes) {
        if (SceneObject* found = scene->FindObject(nameOrPath)) return found;
    }
    return _keptScene ? _keptScene->FindObject(nameOrPath) : nullptr;
}

// Objects ------------------------------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    // This scene counts only without a parent. With one, Adopt takes the parent's scene, even when
    // that is none.
    Scene& scene =
        parent != nullptr && parent->scene() != nullptr ? *parent->scene() : ActiveScene();
    return Adopt(std::move(object), scene, parent);
}

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    return InstantiateTree(original, parent, map, nullptr);
}

SceneObject* Engine::Instantiate(const SceneObject& original, const Vector3& position,
                                 const Quaternion& rotation, SceneObject* parent) {
    CloneMap map;
    return InstantiateTree(original, parent, map, &position, &rotation);
}

SceneObject* Engine::InstantiateTree(const SceneObject& original, SceneObject* parent,
                                     CloneMap& map, const Vector3* position,
                                     const Quaternion* rotation) {
    if (original.IsDestroyed()) {
        Log::Error("CORE: cannot instantiate a destroyed object");
        return nullptr;
    }
    // The clone is placed while still detached, so OnCreate and OnEnable already see its final
    // position and rotation.
    std::unique_ptr<SceneObject> clone = CloneDetached(original, &map);
    Transform& t = clone->transform();
    if (position != nullptr) {
        // The position is in world space. Under an unrotated, unscaled parent at (10, 0, 0), a
        // position of (12, 0, 0) becomes the local (2, 0, 0).
        t.SetLocalPosition(parent ? parent->transform().InverseTransformPoint(*position)
                                  : *position);
    }
    if (rotation != nullptr) {
        // World rotation is parent times local, so the local one is the parent's inverse times the
        // world one. A parent turned by 90 degrees and a wanted 90 degrees about the same axis
        // give no local turn.
        t.SetLocalRotation(parent
                               ? (parent->transform().rotation().Inverse() * *rotation).Normalized()
                               : *rotation);
    }
    Scene& scene =
        parent != nullptr && parent->scene() != nullptr ? *parent->scene() : ActiveScene();
    return Adopt(std::move(clone), scene, parent);
}

namespace {
struct ComponentPair {
    const Component* original;
    Component* clone;
};

// First pass of a clone: builds objects and bare components and records each original with its
// copy. Fields wait for the second pass, because they may refer to objects later in the tree that
// have no copy yet.
std::unique_ptr<SceneObject> CloneNode(const SceneObject& original, CloneMap& map,
                                       std::vector<ComponentPair>& pairs) {
    auto copy = std::make_unique<SceneObject>(original.name());
    copy->SetActive(original.activeSelf());
    copy->SetLayer(original.layer());
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    map.Add(&original, copy.get());
    for (size_t i = 0; i < original.ComponentCount(); ++i) {
        const Component* component = original.GetComponentAt(i);
        if (!component->IsAlive()) continue;
        std::unique_ptr<Component> made = component->Type().CreateAs<Component>();
        if (!made) {
            Log::Error("CORE: cannot clone component " + component->Type().Name() + " on " +
                       original.Path());
            // The rest of the tree is still cloned. With no map entry or pair, this component is
            // left out of the field pass.
            continue;
        }
        // The new component has no owner yet, so this stores the flag and runs no hook.
        made->SetEnabled(component->enabled());
        Component* clone = copy->AttachComponent(std::move(made));
        map.Add(component, clone);
        pairs.push_back({component, clone});
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) {
        const SceneObject* child = original.GetChild(i);
        if (child->IsDestroyed()) continue;
        copy->AttachDetachedChild(CloneNode(*child, map, pairs));
    }
    return copy;
}
}  // namespace

// Copies a tree in two passes, structure first and fields second, so that each field copy gets the
// complete map. The result belongs to no scene and stays dormant until it is adopted. A caller
// that passes a map can look up the copies afterwards.
std::unique_ptr<SceneObject> Engine::CloneDetached(const SceneObject& original, CloneMap* map) {
    CloneMap local;
    CloneMap& m = map != nullptr ? *map : local;
    std::vector<ComponentPair> pairs;
    std::unique_ptr<SceneObject> root = CloneNode(original, m, pairs);
    for (const ComponentPair& pair : pairs) {
        for (const FieldInfo& field : pair.original->Type().Fields()) {
            field.copy(*pair.clone, *pair.original, m);
        }
    }
    return root;
}

// Takes over a detached tree and brings it to life. A hook may destroy the tree during activation;
// the returned pointer then refers to a destroyed object that waits in the graveyard.
SceneObject* Engine::Adopt(std::unique_ptr<SceneObject> root, Scene& scene, SceneObject* parent) {
    assert(root && root->parent() == nullptr && root->scene() == nullptr);
    SceneObject* raw = root.get();
    if (parent != nullptr) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(root));
        SetScene(*raw, parent->scene());
    } else {
        scene.AddRoot(std::move(root), scene.RootCount());
        SetScene(*raw, &scene);
    }
    if (raw->scene() == nullptr) return raw;  // adopted into a detached parent
    // The whole tree is registered before any hook runs, so an OnCreate can find components
    // further down.
    Register(*raw);
    if (raw->activeInHierarchy()) Activate(*raw);
    return raw;
}

// Places and registers every root before activating the first: with roots A and B, an OnCreate in
// A can already find B. Calling Adopt for each root in turn would not give that.
void Engine::AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
    std::vector<Ref<SceneObject>> placed;
    placed.reserve(roots.size());
    for (auto& root : roots) {
        assert(root && root->parent() == nullptr && root->scene() == nullptr);
        if (!root) continue;
        SceneObject* raw = root.get();
        scene.AddRoot(std::move(root), scene.RootCount());
        SetScene(*raw, &scene);
        Register(*raw);
        placed.emplace_back(raw);
    }
    for (const auto& ref : placed) {
        // A hook of an earlier root may have destroyed or deactivated this one.
        if (SceneObject* root = ref.Get(); root != nullptr && root->activeInHierarchy()) {
            Activate(*root);
        }
    }
}

void Engine::SetScene(SceneObject& object, Scene* scene) {
    object._scene = scene;
    for (auto& child : object._children) SetScene(*child, scene);
}

void Engine::Register(SceneObject& root) {
    for (auto& component : root._components) RegisterComponent(*component);
    for (auto& child : root._children) Register(*child);
}

void Engine::RegisterComponent(Component& component) {
    // Keeps a component from being listed twice.
    if (Registry::Contains(component)) return;
    _components.Add(component);
    const size_t id = ComponentClass::Of(component);
    // The table is indexed by class number: if number 5 arrives while it has 3 entries, it grows
    // to 6.
    if (id >= _byClass.size()) _byClass.resize(id + 1);
    _byClass[id].Add(component);
}

// Hooks already found at their default stay out, so enabling a component again does not bring back
// empty calls.
void Engine::JoinHooks(Component& c) {
    if (!(c._defaultHooks & kPhysicsStepHook)) _physicsStepHooks.Add(c);
    if (!(c._defaultHooks & kFrameHook)) _frameHooks.Add(c);
    if (!(c._defaultHooks & kLateFrameHook)) _lateFrameHooks.Add(c);
}

void Engine::LeaveHooks(Component& c) {
    _physicsStepHooks.Remove(c);
    _frameHooks.Remove(c);
    _lateFrameHooks.Remove(c);
}

void Engine::LeaveDefaultHook(Component& c, unsigned char hook) {
    // The bit outlasts the removal below; JoinHooks reads it at the next enable.
    c._defaultHooks |= hook;
    if (hook == kPhysicsStepHook) _physicsStepHooks.Remove(c);
    if (hook == kFrameHook) _frameHooks.Remove(c);
    if (hook == kLateFrameHook) _lateFrameHooks.Remove(c);
}

// Lifecycle ----------------------------------------------------------------------------------

void Engine::UpdateActiveAndEnabled(Component& c) {
    // The enabled flag is left out on purpose: a disabled component on an active object still gets
    // OnCreate, but not OnEnable.
    const auto live = [&c] {
        return !c._destroyed && c._owner != nullptr && c._owner->scene() != nullptr &&
               c._owner->activeInHierarchy();
    };
    if (live() && !c._created) {
        // Set before the call, so that an update triggered from inside OnCreate does not create
        // the component twice.
        c._created = true;
        c.OnCreate();
    }
    // Asked again: OnCreate may have deactivated or destroyed what it is on.
    if (live() && c._enabled) {
        Enable(c);
    } else {
        Disable(c);
    }
}

void Engine::Enable(Component& c) {
    if (c._activeAndEnabled) return;
    c._activeAndEnabled = true;
    // Until its first frame is done a component waits in the pending list and gets no per-frame
    // hooks.
    if (c._firstFrameDone) {
        JoinHooks(c);
    } else {
        _pendingFirstFrame.push_back(&c);
    }
    // Runs last, so that an OnEnable that disables its own component finds the state complete and
    // Disable can undo it.
    c.OnEnable();
}

void Engine::Disable(Component& c) {
    // Pairs the hooks: OnDisable runs only after a matching OnEnable, however often this is asked.
    if (!c._activeAndEnabled) return;
    c._activeAndEnabled = false;
    LeaveHooks(c);
    c.OnDisable();
}

void Engine::ActiveChanged(SceneObject& object) {
    if (object.activeInHierarchy()) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void Engine::Activate(SceneObject& object) {
    ForEachInTree(object, [this](SceneObject& o) {
        // A child switched off by itself stays inactive when its parent is activated, and so does
        // everything below it.
        if (!o.activeInHierarchy()) return;
        for (const auto& ref : ComponentsOf(o)) {
            if (Component* c = ref.Get()) UpdateActiveAndEnabled(*c);
        }
    });
}

void Engine::Deactivate(SceneObject& object) {
    ForEachInTree(object, [this](SceneObject& o) {
        for (const auto& ref : ComponentsOf(o)) {
            Component* c = ref.Get();
            if (c == nullptr) continue;
            UpdateActiveAndEnabled(*c);
            // Checked after the hooks, since OnDisable may have activated the object again.
            // Routines stop here because the object is inactive; disabling just the component does
            // not reach this.
            if (!o.activeInHierarchy()) _routines.StopAll(*c);
        }
    });
}

void Engine::KillComponent(Component& c) {
    if (c._destroyed) return;
    c._destroyed = true;  // before OnDisable, so nothing it calls enables the component again
    Disable(c);
    _routines.StopAll(c);
    // A component whose object was never active had no OnCreate and so gets no OnDestroy.
    if (c._created) c.OnDestroy();
    if (Registry::Contains(c)) {
        _byClass[ComponentClass::Of(c)].Remove(c);
        _components.Remove(c);
    }
    c.MarkDestroyed();
}

void Engine::DestroyTree(SceneObject& object) {
    // Every component is disabled before any is destroyed, as a deactivation would.
    ForEachInTree(object, [this](SceneObject& o) {
        for (const auto& ref : ComponentsOf(o)) {
            if (Component* c = ref.Get()) Disable(*c);
        }
    });
    // Objects are marked only after all components are gone, so an OnDestroy anywhere in the tree
    // still finds its object and parents unmarked.
    std::vector<SceneObject*> objects;
    ForEachInTree(object, [this, &objects](SceneObject& o) {
        for (const auto& ref : ComponentsOf(o)) {
            if (Component* c = ref.Get()) KillComponent(*c);
        }
        objects.push_back(&o);
    });
    for (SceneObject* o : objects) {
        o->transform().EndWatches();  // still attached, so the parents' counts drop too
        o->MarkDestroyed();
    }
}

namespace {
/// Whether the engine is the one to destroy `object`: a live object in a scene. A detached tree
/// (a template) is its owner's to destroy; asking the engine is an error.
bool DestroyableInScene(const SceneObject* object) {
    // Null and already destroyed objects are ignored without an error, so repeated requests do no
    // harm.
    if (object == nullptr || object->IsDestroyed()) return false;
    if (object->scene() == nullptr) {
        Log::Error("CORE: a detached (template) object is destroyed by its owner, not the engine");
        return false;
    }
    return true;
}
}  // namespace

void Engine::DestroyImmediate(SceneObject* object) {
    if (!DestroyableInScene(object)) return;
    DestroyTree(*object);
    // The owner's list is looked up after the hooks have run. The memory goes to the graveyard, so
    // pointers still held by callers up the stack stay valid until it is freed.
    if (std::unique_ptr<SceneObject> owned = TakeOutOf(*object->OwnerList(), object))
        _graveyardObjects.push_back(std::move(owned));
}

// Destroys many objects with one pass over each owner's list: a hundred children of one parent
// cost one sweep, not a hundred removals. An object already destroyed with an earlier entry's tree
// is skipped.
void Engine::DestroyImmediate(const std::vector<SceneObject*>& objects) {
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> owners;
    for (SceneObject* object : objects) {
        if (!DestroyableInScene(object)) continue;
        DestroyTree(*object);
        auto* owner = object->OwnerList();
        if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
    }
    for (auto* list : owners) {
        // Survivors slide forward in their order: of three children with the middle one destroyed,
        // the third moves to the second place and the empty tail is erased.
        auto kept = list->begin();
        for (auto& child : *list) {
            if (child->IsDestroyed()) {
                _graveyardObjects.push_back(std::move(child));
            } else {
                *kept++ = std::move(child);
            }
        }
        list->erase(kept, list->end());
    }
}

void Engine::DestroyImmediate(Component* component) {
    if (component == nullptr || component->_destroyed) return;
    // Unlike objects, components of a detached tree may be destroyed here too; the component must
    // be attached to an object.
    KillComponent(*component);
    SceneObject& owner = *component->_owner;
    if (std::unique_ptr<Component> owned = TakeOutOf(owner._components, component)) {
        _graveyardComponents.push_back(std::move(owned));
    }
}

// Only queues a weak handle; this call runs no hooks and the object stays live for now.
void Engine::Destroy(SceneObject* object) {
    if (object != nullptr && !object->IsDestroyed()) _pendingDestroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (component != nullptr && !component->_destroyed)
        _pendingDestroyComponents.emplace_back(component);
}

// Raw pointers to destroyed objects and components dangle after this, so it must not run while a
// hook or tree walk that uses them is on the stack.
void Engine::FreeGraveyard() {
    // A component destroyed before its first frame is still listed there; it must leave the
    // list before its memory goes.
    std::erase_if(_pendingFirstFrame, [](const Component* c) { return c->_destroyed; });
    _graveyardComponents.clear();
    _graveyardObjects.clear();
}

size_t Engine::ComponentCount() const { return _components.size(); }

void Engine::Quit() {
    if (_quitDone) return;
    // Set first, so that a hook that calls Quit again returns at once.
    _quitDone = true;
    Scope own(*this);
    // Components hear of the quit before the modules shut down, so OnQuit can still use them.
    _components.ForEach([](Component& c) { HookDispatch::Quit(c); });
    for (auto& module : _modules) module->Shutdown(*this);
}

}  // namespace sky
