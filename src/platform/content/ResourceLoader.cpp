/*
 * Turns resource paths into template trees that are built once and then shared from a cache. Load
 * and LoadAsync both resolve the path to a key and look in the cache first; on a miss the file is
 * parsed, at once or in the background, and Build makes the tree and stores it. Building one
 * template can ask the cache for others, so the keys under construction are kept on a stack that
 * stops cycles and overlong chains. Poll has to be called regularly, or background loads never
 * finish.
 */
#include "platform/content/ResourceLoader.h"

#include <algorithm>

#include "platform/content/ContentModule.h"
#include "platform/content/ObjectTreeReader.h"
#include "platform/core/Log.h"

namespace sky {

namespace fs = std::filesystem;

// Both arguments are kept as references, so they must outlive the cache.
TemplateCache::TemplateCache(const ContentPaths& paths, ContentResolver& resolver)
    : _paths(paths), _resolver(resolver) {}

std::string TemplateCache::KeyOf(std::string_view path, fs::path& file) const {
    std::optional<fs::path> resolved =
        _paths.Resolve("Resources", path, ResourceLoader::TemplateExtension(), "resource path");
    // An empty key is the sign of refusal for callers, and `file` is then left untouched.
    if (!resolved) return {};
    file = *resolved;
    return ContentPaths::Key(path);
}

std::optional<SceneObject*> TemplateCache::Cached(const std::string& key) const {
    auto it = _templates.find(key);
    if (it == _templates.end()) return std::nullopt;
    return it->second.get();
}

std::optional<SceneObject*> TemplateCache::Find(std::string_view path) const {
    // Refused as Load refuses it: "a/../b" has the key of "b", which may well be cached. A path
    // refused for where it leads is never cached, so its key finds nothing.
    if (ContentPaths::IsRefusedSpelling(path)) return std::nullopt;
    return Cached(ContentPaths::Key(path));
}

SceneObject* TemplateCache::Load(std::string_view path) {
    fs::path file;
    const std::string key = KeyOf(path, file);
    if (key.empty()) return nullptr;
    // This tests the optional, not the pointer: a path known to have no template returns nullptr
    // here without another read.
    if (const auto cached = Cached(key)) return *cached;
    // A template enters the cache after its objects are made, so a cycle would otherwise recurse
    // without end. If "a" copies "b" and "b" copies "a", the stack holds a, b when "a" is asked
    // for again.
    if (std::find(_building.begin(), _building.end(), key) != _building.end()) {
        Log::Error("CONTENT: template \"" + key + "\" would contain a copy of itself");
        return nullptr;
    }
    // With 32 keys on the stack, the 33rd template is refused.
    if (_building.size() >= kMaxTemplateNesting) {
        // Not remembered as missing: from a shorter chain the same template is fine.
        Log::Error("CONTENT: template \"" + key + "\" is left out: it ends a chain of more than " +
                   std::to_string(kMaxTemplateNesting) + " templates copying each other, from \"" +
                   _building.front() + "\"");
        return nullptr;
    }
    return Build(key, file, ReadJsonFile(file, _paths.Display(file), true));
}

SceneObject* TemplateCache::LoadIfExists(std::string_view path) {
    fs::path file;
    const std::string key = KeyOf(path, file);
    if (key.empty()) return nullptr;
    if (const auto cached = Cached(key)) return *cached;
    std::error_code error;
    // Checked before Load so that absence is neither logged nor cached; a file that appears later
    // is found by the next call.
    if (!fs::exists(file, error)) return nullptr;
    return Load(path);
}

SceneObject* TemplateCache::Build(const std::string& key, const fs::path& file,
                                  const ParsedJson& parsed) {
    if (!parsed.value) {
        Log::Error("CONTENT: " + FailureMessage(parsed, "template"));
        // The null entry makes later loads return nullptr without reading the file or logging
        // again.
        _templates.emplace(key, nullptr);
        return nullptr;
    }
    ObjectTreeReader reader(_paths.Display(file), _resolver);
    // The key is on the stack during BuildObjects only. ReadFields runs after the pop, so a field
    // may refer back to this template without being taken for a cycle. The root's default name is
    // the last part of the key: "enemies/slime" gives "slime".
    _building.push_back(key);
    std::unique_ptr<SceneObject> root =
        reader.BuildObjects(*parsed.value, fs::path(key).filename().string());
    _building.pop_back();
    SceneObject* raw = root.get();
    if (raw == nullptr)
        Log::Error("CONTENT: " + _paths.Display(file) + ": a template is one object");
    // Cached before its fields are read, so a template that refers to itself finds itself.
    _templates[key] = std::move(root);
    if (raw != nullptr) _pathOf[raw] = key;
    // The reader still points into the parsed JSON here, so `parsed` must stay alive until this
    // returns.
    reader.ReadFields();
    return raw;
}

std::shared_ptr<ResourceRequest> TemplateCache::FailedRequest(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    request->_path = std::string(path);
    request->_done = true;
    return request;
}

std::shared_ptr<ResourceRequest> TemplateCache::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    request->_path = std::string(path);
    request->_key = KeyOf(path, request->_file);
    // The half-filled request is discarded for one that is already done.
    if (request->_key.empty()) return FailedRequest(path);
    if (const auto cached = Cached(request->_key)) {
        request->_result = *cached;
        request->_done = true;
        return request;
    }
    // Two requests for the same uncached path both start a read; the one finished second takes the
    // cached result in Poll.
    _reads.Start(request, request->_file, _paths.Display(request->_file));
    return request;
}

void TemplateCache::Poll() {
    _reads.FinishReady([this](ResourceRequest& request, const ParsedJson& parsed) {
        const auto cached = Cached(request._key);  // a synchronous load may have come first
        request._result = cached ? *cached : Build(request._key, request._file, parsed);
    });
}

const std::string* TemplateCache::PathOf(const SceneObject* root) const {
    // The address serves just as a lookup key and is not dereferenced. A clone has its own address
    // and so yields nullptr.
    auto it = _pathOf.find(root);
    return it == _pathOf.end() ? nullptr : &it->second;
}

SceneObject* ResourceLoader::Load(std::string_view path) {
    ContentModule* content = ContentModule::Require("ResourceLoader::Load");
    return content != nullptr ? content->templates().Load(path) : nullptr;
}

SceneObject* ResourceLoader::LoadIfExists(std::string_view path) {
    // Uses Current, not Require, since a missing module is no error for this call.
    ContentModule* content = ContentModule::Current();
    return content != nullptr ? content->templates().LoadIfExists(path) : nullptr;
}

std::shared_ptr<ResourceRequest> ResourceLoader::LoadAsync(std::string_view path) {
    ContentModule* content = ContentModule::Require("ResourceLoader::LoadAsync");
    if (content == nullptr) {
        // Keeps callers' polling loops simple: a request that is done and yields nothing.
        return TemplateCache::FailedRequest(path);
    }
    return content->templates().LoadAsync(path);
}

}  // namespace sky
