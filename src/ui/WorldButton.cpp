#include "ui/WorldButton.h"

#include "levels/WorldData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "ui/AssetName.h"

namespace skystack {

SKY_DEFINE_TYPE(WorldButton) {
    fields.Inherit<MenuButton>();
    fields.Field("_fill", &WorldButton::_fill);
}

void WorldButton::SetWorld(const WorldData& world) {
    if (_fill) _fill->fillAmount = world.GetProgress();
    SetText(AssetName(world));
}

}  // namespace skystack
