#pragma once

#include <functional>

#include "platform/core/ComponentClass.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace sky {

class Collider2D;
class SceneObject;
class Transform;
class Engine;

/// A behaviour or a piece of state on a scene object. The engine calls the hooks below, only
/// while the object is in a loaded scene; components on template trees stay dormant.
class Component : public Object {
  public:
    ~Component() override;

    SceneObject& sceneObject() const { return *_owner; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    /// Turns the hooks on or off (OnEnable / OnDisable when the effective state changes).
    void SetEnabled(bool enabled);
    /// Enabled, on an active object in a loaded scene, and created.
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }

    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component; its first pass runs before this returns.
    /// Returns no handle if the component is not active (the routine is dropped).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine of this component; from inside the routine it ends when its pass returns.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    /// Makes a routine of this component a game-time routine: while the time scale is 0 (the
    /// game is paused) it does not resume, also from frame waits.
    void FollowGameClock(RoutineHandle handle);
    /// Calls `call` once, after `seconds` of game time, unless the component goes first.
    RoutineHandle CallDelayed(float seconds, std::function<void()> call);

  protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    /// The per-frame hooks' defaults do nothing and tell the engine so: it stops calling a hook
    /// that a component leaves at its default, so the frame costs what the overriding
    /// components cost.
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnPhysicsStep();
    /// The trigger hooks' defaults also tell the engine, which then skips the component for
    /// that hook.
    virtual void OnTriggerEnter(Collider2D& other);
    virtual void OnTriggerStay(Collider2D& other);
    virtual void OnTriggerExit(Collider2D& other);
    virtual void OnPointerClick() {}
    /// Its object's layer changed while it was active and enabled.
    virtual void OnLayerChanged() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}

  private:
    friend class Engine;
    friend class SceneObject;
    friend class HookDispatch;
    friend class RoutineScheduler;
    friend class ComponentClass;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _activeAndEnabled = false;
    bool _firstFrameDone = false;
    bool _destroyed = false;
    // Slots in the engine's lists (-1 while not listed): every live component, its class's
    // components, and the components each per-frame hook is called on.
    int _registrySlot = -1;
    int _classSlot = -1;
    int _physicsStepSlot = -1;
    int _frameSlot = -1;
    int _lateFrameSlot = -1;
    mutable int _classId = -1;  // ComponentClass::Of, once asked
    /// Per-frame hooks found at their default (Engine::Hook bits).
    unsigned char _defaultHooks = 0;
    /// Trigger hooks found at their defaults (HookDispatch::TriggerHook bits).
    unsigned char _defaultTriggerHooks = 0;
    int _routineCount = 0;
};

/// Calls a component's hooks. The engine's own modules (physics, UI) use it to deliver
/// contacts and clicks; game code never calls hooks directly.
class HookDispatch {
  public:
    enum TriggerHook : unsigned char { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4 };
    /// False once `c` was found to leave `hook` at its default: calling it would do nothing.
    static bool MayTakeTrigger(const Component& c, TriggerHook hook) {
        return (c._defaultTriggerHooks & hook) == 0;
    }
    static void TriggerEnter(Component& c, Collider2D& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider2D& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider2D& other) { c.OnTriggerExit(other); }
    static void PointerClick(Component& c) { c.OnPointerClick(); }
    static void Quit(Component& c) { c.OnQuit(); }
};

}  // namespace sky

// Component::GetComponent<T> is defined with SceneObject; including it here lets every user of
// a component header call it.
#include "platform/core/SceneObject.h"
