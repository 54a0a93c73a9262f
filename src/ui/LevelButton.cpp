/*
 * Shows a level's completion as an all-or-nothing fill, with no steps between.
 */
#include "ui/LevelButton.h"

#include "levels/LevelData.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelButton) { fields.Inherit<ProgressButton>(); }

void LevelButton::SetLevel(const LevelData& level) { SetFill(level.Completed() ? 1.0f : 0.0f); }

}  // namespace skystack
