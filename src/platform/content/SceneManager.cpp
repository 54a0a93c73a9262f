/*
 * Loads scene files into the engine, either at once or through a request finished by Poll. Both
 * ways end in Apply, which builds all objects detached from any scene, reads their fields, and
 * only then changes what the engine has loaded. A file that cannot be used therefore leaves the
 * running scenes as they were. The static functions at the end go through the content module for
 * loading and straight to the current engine for queries, so those queries need a running engine.
 */
#include "platform/content/SceneManager.h"

#include "platform/content/ContentModule.h"
#include "platform/content/ObjectTreeReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace sky {

namespace fs = std::filesystem;

// The scene may have been unloaded since the request finished, so the stored pointer is only
// compared, never followed. The id is checked as well because a later scene could be created at
// the same address.
Scene* SceneRequest::scene() const {
    Engine* engine = Engine::CurrentOrNull();
    if (_scene == nullptr || engine == nullptr) return nullptr;
    for (Scene* loaded : engine->Scenes()) {
        if (loaded == _scene && loaded->id() == _sceneId) return loaded;
    }
    return nullptr;
}

SceneLoading::SceneLoading(const ContentPaths& paths, ContentResolver& resolver)
    : _paths(paths), _resolver(resolver) {}

Scene* SceneLoading::Load(std::string_view name, LoadSceneMode mode) {
    std::optional<fs::path> file = _paths.Resolve("scenes", name, Extension(), "scene name");
    // A refused name ends here, before any loaded scene is touched.
    if (!file) return nullptr;
    return Apply(std::string(name), mode, *file, ReadJsonFile(*file, _paths.Display(*file), true));
}

std::shared_ptr<SceneRequest> SceneLoading::LoadAsync(std::string_view name, LoadSceneMode mode) {
    std::optional<fs::path> file = _paths.Resolve("scenes", name, Extension(), "scene name");
    if (!file) return FailedRequest(name, mode);
    auto request = std::make_shared<SceneRequest>();
    request->_name = std::string(name);
    request->_mode = mode;
    request->_file = *file;
    _reads.Start(request, *file, _paths.Display(*file));
    return request;
}

std::shared_ptr<SceneRequest> SceneLoading::FailedRequest(std::string_view name,
                                                          LoadSceneMode mode) {
    auto request = std::make_shared<SceneRequest>();
    request->_name = std::string(name);
    request->_mode = mode;
    // Done with no scene set, so a polling caller stops waiting and scene() gives nullptr.
    request->_done = true;
    return request;
}

void SceneLoading::Poll() {
    _reads.FinishReady([this](SceneRequest& request, const ParsedJson& parsed) {
        request._scene = Apply(request._name, request._mode, request._file, parsed);
        // The id is taken while the scene is certain to exist; scene() needs it later to recognise
        // the same scene. After a failure the null pointer alone decides, and 0 is a filler.
        request._sceneId = request._scene != nullptr ? request._scene->id() : 0;
    });
}

Scene* SceneLoading::Apply(const std::string& name, LoadSceneMode mode, const fs::path& file,
                           const ParsedJson& parsed) {
    if (!parsed.value) {
        Log::Error("CONTENT: cannot load scene \"" + name + "\": " + parsed.error);
        return nullptr;
    }
    const std::string display = _paths.Display(file);
    const nlohmann::json& json = *parsed.value;
    if (!json.is_object()) {
        Log::Error("CONTENT: " + display + ": a scene is {\"objects\": [...]}");
        return nullptr;
    }
    ObjectTreeReader reader(display, _resolver);
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Unknown keys and a wrongly typed "objects" are warnings, so {} or {"objects": 5} still
    // loads, as an empty scene.
    for (const auto& [key, value] : json.items()) {
        if (key != "objects") {
            Log::Warning("CONTENT: " + display + ": unknown scene key \"" + TextPreview(key) +
                         "\"");
        } else if (!value.is_array()) {
            Log::Warning("CONTENT: " + display + ": \"objects\" is a list of objects");
        } else {
            for (const nlohmann::json& object : value) {
                // An entry that is not an object gives nullptr and is skipped: a list of two
                // objects and a number yields two roots.
                if (auto root = reader.BuildObjects(object)) roots.push_back(std::move(root));
            }
        }
    }
    // Has to follow the last BuildObjects, so that a field in the first object can refer to the
    // last one.
    reader.ReadFields();

    Engine& engine = Engine::Current();
    // Single mode unloads everything before the new scene is created. In any other mode the loaded
    // scenes, the active scene and the scene clock stay as they are.
    if (mode == LoadSceneMode::Single) {
        for (Scene* loaded : engine.Scenes()) engine.UnloadScene(*loaded);
    }
    Scene& scene = engine.CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        engine.SetActiveScene(scene);
        engine.ResetSceneClock();
    }
    // The roots join the scene last, once it is active and the clock is reset in Single mode.
    // Ownership passes to the engine here.
    engine.AdoptRoots(std::move(roots), scene);
    return &scene;
}

// The facade --------------------------------------------------------------------------------

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    ContentModule* content = ContentModule::Require("SceneManager::LoadScene");
    return content != nullptr ? content->scenes().Load(name, mode) : nullptr;
}

std::shared_ptr<SceneRequest> SceneManager::LoadSceneAsync(std::string_view name,
                                                           LoadSceneMode mode) {
    ContentModule* content = ContentModule::Require("SceneManager::LoadSceneAsync");
    // Without a content module the caller still gets a finished request, so the result needs no
    // null check.
    return content != nullptr ? content->scenes().LoadAsync(name, mode)
                              : SceneLoading::FailedRequest(name, mode);
}

size_t SceneManager::SceneCount() { return Engine::Current().Scenes().size(); }

Scene* SceneManager::GetSceneAt(size_t index) {
    // Bounds check and access use the same list; an index past the end gives nullptr.
    const std::vector<Scene*> loaded = Engine::Current().Scenes();
    return index < loaded.size() ? loaded[index] : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // The match is exact, and when several loaded scenes share a name the first in the engine's
    // order is returned.
    for (Scene* scene : Engine::Current().Scenes()) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

Scene& SceneManager::ActiveScene() { return Engine::Current().ActiveScene(); }

void SceneManager::SetActiveScene(Scene& scene) { Engine::Current().SetActiveScene(scene); }

}  // namespace sky
