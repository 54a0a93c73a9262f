#pragma once

#include <string>
#include <vector>

#include "framework/Manager.h"
#include "platform/content/ResourceLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace skystack {

/// A manager with one instance per engine, made on demand: `script()` finds it in the loaded
/// scenes, else clones the template named after the class (Resources/<Class>), else creates
/// an object with the component. Copies are destroyed, the first one in creation order stays.
/// T is the deriving manager itself and must be a registered type.
template <class T>
class ManagerInstance : public Manager {
  public:
    /// The instance, found or made now; nullptr once the application is quitting (check
    /// HasInstance() first in destruction code) or when the template cannot be cloned.
    static T* script();
    /// A live instance exists and the application is not quitting.
    static bool HasInstance() {
        const Statics& s = statics();
        return s.isInstantiated && !s.isQuittingApplication;
    }
    /// Does nothing: `script()->ForceInstanceCreation()` makes sure the instance exists.
    void ForceInstanceCreation() {}

  protected:
    /// Makes this the instance when it is the only one; destroys the copies otherwise.
    bool OnManagerCreate() final;
    void OnDestroy() final {
        if (!statics().isDestroyingCopy) statics().isInstantiated = false;
    }
    void OnQuit() final { statics().isQuittingApplication = true; }

  private:
    struct Statics {
        sky::Ref<T> instance;
        bool isInstantiated = false;
        bool isDestroyingCopy = false;
        bool isQuittingApplication = false;
    };
    static Statics& statics() {
        static sky::EngineLocal<Statics> state;
        return state.Get();
    }
    static void SetScript(T* value) {
        statics().instance = value;
        statics().isInstantiated = value != nullptr && value->IsAlive();
    }
    static const std::string& ClassName() { return T::StaticType().Name(); }
    static void DestroyAllButFirst(const std::vector<T*>& found) {
        for (size_t i = 1; i < found.size(); ++i)
            sky::Engine::Current().DestroyImmediate(&found[i]->sceneObject());
    }
    static T* MakeInstance();
};

template <class T>
T* ManagerInstance<T>::script() {
    Statics& s = statics();
    // Quitting is tested first: the instance may still be alive while the application winds
    // down, and nothing may start using it then.
    if (s.isQuittingApplication) {
        sky::Log::Info(ClassName() +
                       " is already destroyed. Returning null. Please check HasInstance() first "
                       "before accessing instance in destructor.");
        return nullptr;
    }
    if (s.isInstantiated) return s.instance.Get();
    const std::vector<T*> found = sky::FindAll<T>();
    if (found.empty()) return MakeInstance();

    SetScript(found.front());
    if (found.size() > 1) {
        sky::Log::Warning("There is more than one instance of Singleton of type \"" + ClassName() +
                          "\". Keeping the first. Destroying the others.");
        DestroyAllButFirst(found);
    }
    T* instance = s.instance.Get();
    if (instance != nullptr && !instance->IsManagerInitialized()) instance->InitManager();
    s.isInstantiated = instance != nullptr;
    return instance;
}

template <class T>
T* ManagerInstance<T>::MakeInstance() {
    Statics& s = statics();
    const std::string& name = ClassName();
    sky::Engine& engine = sky::Engine::Current();
    if (const sky::SceneObject* prefab = sky::ResourceLoader::LoadIfExists(name)) {
        sky::SceneObject* clone = engine.Instantiate(*prefab);
        if (clone == nullptr) {
            sky::Log::Error("Could not find Prefab \"" + name +
                            "\" on Resources for Singleton of type \"" + name + "\".");
            return nullptr;
        }
        clone->SetName(name);
        SetScript(clone->GetComponent<T>());
        if (!s.isInstantiated) {
            sky::Log::Warning("There wasn't a component of type \"" + name + "\" inside prefab \"" +
                              name + "\". Creating one.");
            SetScript(clone->AddComponent<T>());
        }
    } else {
        // Adding the component runs its creation hook, which registers and initialises it.
        engine.CreateObject(name)->AddComponent<T>();
    }
    T* instance = s.instance.Get();
    if (instance != nullptr && !instance->IsManagerInitialized()) instance->InitManager();
    return instance;
}

template <class T>
bool ManagerInstance<T>::OnManagerCreate() {
    if (!IsManagerInitialized() || statics().isInstantiated) {
        if (T* instance = script()) instance->ForceInstanceCreation();
    }
    const std::vector<T*> found = sky::FindAll<T>();
    if (found.empty()) return false;
    SetScript(found.front());
    if (found.size() == 1) return true;
    statics().isDestroyingCopy = true;
    DestroyAllButFirst(found);
    statics().isDestroyingCopy = false;
    return false;
}

}  // namespace skystack
