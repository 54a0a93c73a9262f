#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/BackgroundRead.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/JsonFile.h"

namespace sky {

class ContentResolver;
class Scene;

/// How a scene load treats the scenes already loaded.
enum class LoadSceneMode {
    Single,    ///< replaces every loaded scene; objects kept across loads stay
    Additive,  ///< adds the scene beside the loaded ones
};

/// A background scene load. Poll isDone() once per frame; the scene's objects are made on the
/// main thread, during the frame start, once a worker has read and parsed the file.
class SceneRequest : public BackgroundRequest {
  public:
    const std::string& sceneName() const { return _name; }
    LoadSceneMode mode() const { return _mode; }
    /// The loaded scene once done and while it stays loaded; nullptr otherwise (also when
    /// the load failed).
    Scene* scene() const;

  private:
    friend class SceneLoading;
    std::string _name;
    LoadSceneMode _mode = LoadSceneMode::Single;
    std::filesystem::path _file;
    Scene* _scene = nullptr;
    uint64_t _sceneId = 0;
};

/// Reads scenes from content/scenes/<name>.scene.json into the running engine. A scene that
/// cannot be read leaves the loaded scenes as they are. Main thread only.
class SceneLoading {
  public:
    SceneLoading(const ContentPaths& paths, ContentResolver& resolver);
    SceneLoading(const SceneLoading&) = delete;
    SceneLoading& operator=(const SceneLoading&) = delete;

    /// Loads now; the new scene, or nullptr with an error.
    Scene* Load(std::string_view name, LoadSceneMode mode);
    /// Starts a background load; a refused name gives a request that is done at once.
    std::shared_ptr<SceneRequest> LoadAsync(std::string_view name, LoadSceneMode mode);
    /// A request that is done and loaded nothing (refused names, no content module).
    static std::shared_ptr<SceneRequest> FailedRequest(std::string_view name, LoadSceneMode mode);
    /// Applies background loads whose file has been parsed, in the order they were asked for.
    void Poll();

    /// The extension every scene file has.
    static constexpr std::string_view Extension() { return ".scene.json"; }

  private:
    Scene* Apply(const std::string& name, LoadSceneMode mode, const std::filesystem::path& file,
                 const ParsedJson& parsed);

    const ContentPaths& _paths;
    ContentResolver& _resolver;
    BackgroundReads<SceneRequest> _reads;
};

/// The running engine's scenes: loading by name (through its ContentModule) and the list of
/// loaded scenes (the scene of objects kept across loads is not in it).
class SceneManager {
  public:
    /// Loads content/scenes/<name>.scene.json now. Returns the scene, or nullptr with an error
    /// (the loaded scenes then stay as they were).
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads in the background; poll the request once per frame. Never null.
    static std::shared_ptr<SceneRequest> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
    static size_t SceneCount();
    /// The loaded scene at `index` in load order; nullptr when out of range.
    static Scene* GetSceneAt(size_t index);
    /// The first loaded scene named exactly `name`; nullptr when none is.
    static Scene* GetSceneByName(std::string_view name);
    /// Where new objects go (made on demand when no scene is loaded).
    static Scene& ActiveScene();
    static void SetActiveScene(Scene& scene);
};

}  // namespace sky
