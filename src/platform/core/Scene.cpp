/*
 * Looks up, inserts and removes the root objects a scene owns. A path is split at its first slash:
 * the head picks a root and the rest goes to SceneObject::FindChild, which repeats the split one
 * level down.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/OwnedList.h"

namespace sky {

SceneObject* Scene::FindObject(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->IsDestroyed() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // When several roots share the name, a failed search below one moves on to the next.
        if (SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> root, size_t index) {
    // Clamping makes a too large index append.
    index = std::min(index, _roots.size());
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* root) {
    return TakeOutOf(_roots, root);
}

}  // namespace sky
