#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace sky {

/// A loaded scene: owns its root objects, in order.
class Scene {
  public:
    explicit Scene(std::string name) : _name(std::move(name)), _id(NextId()) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    /// Unique for the run and never reused, unlike the scene's address.
    uint64_t id() const { return _id; }
    size_t RootCount() const { return _roots.size(); }
    SceneObject* GetRoot(size_t index) const { return _roots[index].get(); }
    /// A root by name, or a path "Root/Child".
    SceneObject* FindObject(std::string_view nameOrPath) const;

  private:
    friend class Engine;
    friend class SceneObject;

    void AddRoot(std::unique_ptr<SceneObject> root, size_t index);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* root);

    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    std::string _name;
    uint64_t _id;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace sky
