#include "levels/WorldDataCollection.h"

// Registration and asset references need the full object model.
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(WorldDataCollection) { fields.Field("_worlds", &WorldDataCollection::_worlds); }

WorldData* WorldDataCollection::GetWorldFromLevel(const LevelData* level) const {
    for (const auto& world : _worlds) {
        if (world && world->ContainsLevel(level)) return world.Get();
    }
    return nullptr;
}

}  // namespace skystack
