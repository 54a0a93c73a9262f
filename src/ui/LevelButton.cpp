#include "ui/LevelButton.h"

#include "levels/LevelData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIImage.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelButton) {
    fields.Inherit<MenuButton>();
    fields.Field("_fill", &LevelButton::_fill);
}

void LevelButton::SetLevel(const LevelData& level) {
    if (_fill) _fill->fillAmount = level.Completed() ? 1.0f : 0.0f;
}

}  // namespace skystack
