#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineLocals.h"
#include "platform/core/EngineModule.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SlotList.h"

namespace sky {

/// The clock values the frame loop keeps; read them through Time.
struct TimeState {
    double time = 0.0;
    double realtimeSinceStartup = 0.0;
    double sceneLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    /// This frame began with the time scale at 0: no game time passes in it.
    bool gameTimeStopped = false;
    /// Physics never catches up more than this much time in one frame.
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    uint64_t frameCount = 0;
    uint64_t physicsStepCount = 0;
    double fixedAccumulator = 0.0;
};

/// The engine: loaded scenes, the lifecycle of their objects and components, routines, the
/// modules, and the frame loop (Frame). Several engines may live at once and share nothing;
/// the static facades (Time, Screen, ResourceLoader, Find...) reach the current one.
class Engine {
  public:
    /// The new engine is current.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that code running now belongs to: the one running a frame, quitting or
    /// being destroyed; between frames the one made current last (by its constructor, by
    /// MakeCurrent or by a Scope), and once that is destroyed the newest engine left. Code that
    /// works on another engine's objects between frames makes that engine current first.
    /// Current() asserts there is one.
    static Engine& Current();
    static Engine* CurrentOrNull() { return _current; }
    /// Makes this engine the current one until another is.
    void MakeCurrent() { _current = this; }
    /// Makes `engine` current for the scope's life, then restores the engine that was.
    class Scope {
      public:
        explicit Scope(Engine& engine) : _previous(_current) { _current = &engine; }
        ~Scope() { _current = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine* _previous;
    };

    // Scenes ---------------------------------------------------------------------------------
    /// A new empty scene; the first one becomes the active scene.
    Scene& CreateScene(std::string name);
    /// Destroys every object of the scene at once and removes it.
    void UnloadScene(Scene& scene);
    std::vector<Scene*> Scenes() const;
    /// Where new objects go; never null while a scene is loaded (one is made on demand).
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    /// Holds the objects kept across single scene loads.
    Scene& KeptScene();
    /// Moves a root object (or the root of `object`) into the kept scene.
    void KeepAcrossLoads(SceneObject& object);
    /// Marks the start of a scene for Time::timeSinceLevelLoad.
    void ResetSceneClock() { _time.sceneLoadTime = _time.time; }

    // Objects --------------------------------------------------------------------------------
    /// A new empty object, a root of the active scene or a child of `parent`.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Clones a tree (a template or a live object) into the active scene or under `parent`;
    /// hooks of the clone run once the whole tree is in place.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                             const Quaternion& rotation, SceneObject* parent = nullptr);
    /// Clones the tree of `original` and returns the clone's counterpart of it.
    template <class T>
    requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                            SceneObject* parent = nullptr) {
        CloneMap map;
        SceneObject* root = InstantiateTree(original.sceneObject(), parent, map, nullptr);
        return root ? dynamic_cast<T*>(map.Remap(const_cast<T*>(&original))) : nullptr;
    }
    /// A detached copy (no scene, no hooks): how templates are made and copied.
    static std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original,
                                                      CloneMap* map = nullptr);
    /// Puts a detached tree into `scene` (under `parent` if given) and runs its hooks.
    SceneObject* Adopt(std::unique_ptr<SceneObject> root, Scene& scene,
                       SceneObject* parent = nullptr);
    /// Puts several detached roots into `scene`, in order; hooks run once all are in place
    /// (how a loaded scene arrives, so its objects can find each other from OnCreate).
    void AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);

    /// Destroys at the end of the frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    /// Destroys now: OnDisable, OnDestroy, and every Ref reads none before this returns.
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);
    /// DestroyImmediate for each of `objects`, with each parent letting go of its children in
    /// one pass: linear in the number of objects where one by one costs their square.
    void DestroyImmediate(const std::vector<SceneObject*>& objects);

    // Find -----------------------------------------------------------------------------------
    /// The first component of type T on an active object of a loaded scene, in creation order.
    /// Costs a look at each class of component there is and at T's components, not at all.
    template <class T>
    T* Find() const {
        Component* first = nullptr;
        ForEachClassOf<T>([&first](const ClassComponents& list) {
            Component* found = list.FindFirst(
                [](const Component& c) { return c.sceneObject().activeInHierarchy(); });
            if (found != nullptr &&
                (first == nullptr || found->_registrySlot < first->_registrySlot))
                first = found;
        });
        return ComponentClass::Cast<T>(first);
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<Component*> found;
        int classes = 0;
        ForEachClassOf<T>([&](const ClassComponents& list) {
            ++classes;
            list.ForEach([&](Component& c) {
                if (includeInactive || c.sceneObject().activeInHierarchy()) found.push_back(&c);
            });
        });
        if (classes > 1) {
            std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
                return a->_registrySlot < b->_registrySlot;
            });
        }
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (Component* c : found) typed.push_back(ComponentClass::Cast<T>(c));
        return typed;
    }
    /// A root or path ("Root/Child") in any loaded scene.
    SceneObject* FindObject(std::string_view nameOrPath) const;

    // Modules --------------------------------------------------------------------------------
    template <class T>
    T* AddModule(std::unique_ptr<T> module) {
        T* raw = module.get();
        _modules.push_back(std::move(module));
        return raw;
    }
    template <class T>
    T* GetModule() const {
        for (const auto& m : _modules) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }
    /// The current engine's module T; nullptr with no engine or no such module.
    template <class T>
    static T* CurrentModule() {
        return _current != nullptr ? _current->GetModule<T>() : nullptr;
    }

    // The frame ------------------------------------------------------------------------------
    /// Runs one frame of `deltaSeconds` (unscaled) in the fixed order; see FrameLoop.cpp.
    void Frame(float deltaSeconds);
    /// Runs `count` frames of a fixed delta, as fast as the machine allows.
    void RunFrames(int count, float deltaSeconds = 1.0f / 60.0f);
    TimeState& time() { return _time; }
    const TimeState& time() const { return _time; }
    RoutineScheduler& routines() { return _routines; }
    /// Calls `call` in every frame just before the frame hooks, for as long as the engine
    /// lives: where components that sleep through their frame hook are woken.
    void CallBeforeFrameHooks(std::function<void()> call) {
        _beforeFrameHooks.push_back(std::move(call));
    }
    /// Stops calling an active and enabled component's OnFrame until WakeFrameHook, keeping
    /// its place among the frame hooks, so that waking it changes no order. A component that
    /// is disabled forgets its sleep. Nothing for other components.
    void SleepFrameHook(const Component& c) { _frameHooks.SetAsleep(c, true); }
    void WakeFrameHook(const Component& c) { _frameHooks.SetAsleep(c, false); }
    bool FrameHookAsleep(const Component& c) const { return _frameHooks.IsAsleep(c); }
    /// The same for OnLateFrame; true if `c` now sleeps (its late hook is listed).
    bool SleepLateFrameHook(const Component& c) {
        _lateFrameHooks.SetAsleep(c, true);
        return _lateFrameHooks.IsAsleep(c);
    }
    void WakeLateFrameHook(const Component& c) { _lateFrameHooks.SetAsleep(c, false); }
    bool LateFrameHookAsleep(const Component& c) const { return _lateFrameHooks.IsAsleep(c); }
    /// Calls `call` in every frame just before the late-frame hooks, for as long as the engine
    /// lives.
    void CallBeforeLateFrameHooks(std::function<void()> call) {
        _beforeLateFrameHooks.push_back(std::move(call));
    }
    /// Whether this frame's late-frame hooks are being called now.
    bool LateFrameHooksRunning() const { return _lateFrameHooksPhase == FrameHooksPhase::Running; }
    /// How many frames' late-frame hooks have come to `c` (called it, are calling it, or passed
    /// it by): a component asleep through them counts the frames it slept by this.
    uint64_t LateFrameHooksPassed(const Component& c) const {
        const bool reached =
            _lateFrameHooksPhase == FrameHooksPhase::Over ||
            (_lateFrameHooksPhase == FrameHooksPhase::Running && _lateFrameHooks.Reached(c));
        return reached ? _time.frameCount : _time.frameCount - 1;
    }
    /// Whether this frame's frame hooks have come to `c` (called it, are calling it, or passed
    /// it by): false before they start, true once they are over.
    bool FrameHooksReached(const Component& c) const {
        return _frameHooksPhase == FrameHooksPhase::Over ||
               (_frameHooksPhase == FrameHooksPhase::Running && _frameHooks.Reached(c));
    }
    /// Whether this frame's frame hooks are being called now.
    bool FrameHooksRunning() const { return _frameHooksPhase == FrameHooksPhase::Running; }
    /// Asks the loop to end after this frame.
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    /// OnQuit on every live component, then the modules' Shutdown. Once.
    void Quit();
    /// Components on live objects (including inactive ones), for tools and checks.
    size_t ComponentCount() const;
    /// This engine's values of every EngineLocal; destroyed after its scenes and modules.
    EngineLocals& locals() { return _locals; }

  private:
    friend class Component;
    friend class SceneObject;

    SceneObject* InstantiateTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                                 const Vector3* position, const Quaternion* rotation = nullptr);
    void Register(SceneObject& root);
    void RegisterComponent(Component& component);
    /// Runs the hooks of `object`'s tree once its effective active state has changed.
    void ActiveChanged(SceneObject& object);
    /// Runs hooks for objects whose effective active state became true/false.
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    /// Creates, enables or disables `component` to match its object and its enabled flag.
    void UpdateActiveAndEnabled(Component& component);
    /// The one way a component becomes active and enabled: it waits for its first frame or
    /// joins the per-frame hooks, then OnEnable. Nothing when it already is.
    void Enable(Component& component);
    /// The one way a component stops being active and enabled: it leaves the per-frame hooks,
    /// then OnDisable. Nothing when it is not active and enabled.
    void Disable(Component& component);
    void DestroyTree(SceneObject& object);
    void KillComponent(Component& component);
    void FreeGraveyard();
    void RunFirstFrames();
    void SetScene(SceneObject& object, Scene* scene);

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _keptScene;
    Scene* _activeScene = nullptr;
    using Registry = SlotList<Component, &Component::_registrySlot>;
    using ClassComponents = SlotList<Component, &Component::_classSlot>;
    /// Calls `visit(const ClassComponents&)` for each class of live components that is a T.
    template <class T, class Visit>
    void ForEachClassOf(Visit&& visit) const {
        for (const ClassComponents& list : _byClass) {
            const Component* sample = list.FindFirst([](const Component&) { return true; });
            if (sample != nullptr && ComponentClass::IsA<T>(*sample)) visit(list);
        }
    }
    /// The per-frame hooks, as bits of Component::_defaultHooks.
    enum Hook : unsigned char { kPhysicsStepHook = 1, kFrameHook = 2, kLateFrameHook = 4 };
    /// Lists `c` for the per-frame hooks it has not been found to leave at their defaults.
    void JoinHooks(Component& c);
    void LeaveHooks(Component& c);
    /// Called by a default per-frame hook: `c` is not called for `hook` again.
    void LeaveDefaultHook(Component& c, unsigned char hook);

    Registry _components;                   // every live component, creation order
    std::vector<ClassComponents> _byClass;  // by ComponentClass::Of, creation order
    SlotList<Component, &Component::_physicsStepSlot> _physicsStepHooks;
    SlotList<Component, &Component::_frameSlot> _frameHooks;
    SlotList<Component, &Component::_lateFrameSlot> _lateFrameHooks;
    std::deque<std::function<void()>> _beforeFrameHooks;  // may grow while called
    std::deque<std::function<void()>> _beforeLateFrameHooks;
    enum class FrameHooksPhase : unsigned char { Before, Running, Over };
    FrameHooksPhase _frameHooksPhase = FrameHooksPhase::Over;  // within this frame
    FrameHooksPhase _lateFrameHooksPhase = FrameHooksPhase::Over;
    std::vector<Component*> _pendingFirstFrame;
    std::vector<Ref<SceneObject>> _pendingDestroyObjects;
    std::vector<Ref<Component>> _pendingDestroyComponents;
    std::vector<std::unique_ptr<SceneObject>> _graveyardObjects;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    EngineLocals _locals;
    RoutineScheduler _routines;
    TimeState _time;
    bool _quitRequested = false;
    bool _quitDone = false;

    inline static Engine* _current = nullptr;
};

// Shorthands for game code.
template <class T>
T* Find() {
    return Engine::Current().Find<T>();
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
    return Engine::Current().FindAll<T>(includeInactive);
}
inline void Destroy(SceneObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }
inline SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(original, parent);
}

}  // namespace sky
