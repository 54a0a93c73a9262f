#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/BackgroundRead.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sky {

class ContentResolver;

/// The longest chain of templates being made at once, each copying the next: every link
/// is a reader deep on the stack, and authored chains are a few links long.
inline constexpr size_t kMaxTemplateNesting = 32;

/// A background template load. Poll isDone() once per frame; the objects are made on the main
/// thread, during the frame start, once a worker has read and parsed the file.
class ResourceRequest : public BackgroundRequest {
  public:
    /// The resource path asked for.
    const std::string& path() const { return _path; }
    /// The template root once done; nullptr while loading, or when there is no template.
    SceneObject* result() const { return _result.Get(); }

  private:
    friend class TemplateCache;
    std::string _path;
    std::string _key;
    std::filesystem::path _file;
    Ref<SceneObject> _result;
};

/// Templates below content/Resources, each parsed once and kept for the run (a path that has
/// no template is remembered too, and not read again). Templates are detached trees that the
/// cache owns; clone them with Engine::Instantiate. Main thread only.
class TemplateCache {
  public:
    TemplateCache(const ContentPaths& paths, ContentResolver& resolver);
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;

    /// The template at `path` (below Resources/, no extension); nullptr and an error when
    /// there is none, it does not parse, or the path is refused.
    SceneObject* Load(std::string_view path);
    /// As Load, but a template that has no file is no error: nullptr and no log line.
    SceneObject* LoadIfExists(std::string_view path);
    /// What the cache holds for `path`, reading nothing: the template root, or nullptr when the
    /// path is known to have none; nullopt while it has not been loaded (or is still loading)
    /// and for a path that Load refuses.
    std::optional<SceneObject*> Find(std::string_view path) const;
    /// Starts a background load; a cached or refused path gives a request that is done at once.
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    /// Finishes background loads whose file has been parsed. Once per frame.
    void Poll();
    /// The resource path of a cached template root, or nullptr when `root` is none.
    const std::string* PathOf(const SceneObject* root) const;
    /// A request that is done and yields nothing (refused paths, no content module).
    static std::shared_ptr<ResourceRequest> FailedRequest(std::string_view path);
    /// Background loads not yet done.
    size_t pendingCount() const { return _reads.size(); }

  private:
    /// The cache key for `path`, or empty when refused; `file` gets the file to read.
    std::string KeyOf(std::string_view path, std::filesystem::path& file) const;
    /// The cache's entry for `key`: the root, nullptr for a path known to have none, nullopt
    /// when there is no entry.
    std::optional<SceneObject*> Cached(const std::string& key) const;
    SceneObject* Build(const std::string& key, const std::filesystem::path& file,
                       const ParsedJson& parsed);

    const ContentPaths& _paths;
    ContentResolver& _resolver;
    std::unordered_map<std::string, std::unique_ptr<SceneObject>> _templates;  // null: none
    std::unordered_map<const SceneObject*, std::string> _pathOf;
    std::vector<std::string> _building;  // templates whose objects are being made, outermost first
    BackgroundReads<ResourceRequest> _reads;
};

/// The running engine's templates (through its ContentModule).
class ResourceLoader {
  public:
    /// The template root at `path` (below content/Resources, no extension), or nullptr with
    /// an error. The result is owned by the loader and lives for the run.
    static SceneObject* Load(std::string_view path);
    /// The component T on the root of the template at `path`; nullptr when there is no
    /// template or its root has no T.
    template <class T>
    static T* Load(std::string_view path) {
        SceneObject* root = Load(path);
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }
    /// A template that may be absent: nullptr without a log line when there is no file (or no
    /// content module); a file that is there but broken is reported as Load reports it.
    static SceneObject* LoadIfExists(std::string_view path);
    /// A background load, polled once per frame; never null.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    /// The extension every template file has.
    static constexpr std::string_view TemplateExtension() { return ".tpl.json"; }
};

}  // namespace sky
