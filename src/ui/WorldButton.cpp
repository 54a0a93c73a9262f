/*
 * Copies a world's progress and name into the button when called; later progress needs another
 * call.
 */
#include "ui/WorldButton.h"

#include "levels/WorldData.h"
#include "ui/AssetName.h"

namespace skystack {

SKY_DEFINE_TYPE(WorldButton) { fields.Inherit<ProgressButton>(); }

void WorldButton::SetWorld(const WorldData& world) {
    SetFill(world.GetProgress());
    SetText(AssetName(world));
}

}  // namespace skystack
