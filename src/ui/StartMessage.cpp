/*
 * Extends a menu-state item so that showing it also writes the level's name and starts its intro.
 */
#include "ui/StartMessage.h"

#include <algorithm>
#include <string>

#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIText.h"
#include "ui/AssetName.h"

namespace skystack {

SKY_DEFINE_TYPE(StartMessage) {
    fields.Inherit<MenuStateItem>();
    fields.Field("_text", &StartMessage::_text);
    fields.Field("_levelCreator", &StartMessage::_levelCreator);
}

void StartMessage::Show() {
    MenuStateItem::Show();
    std::string levelName;
    if (_levelCreator && _levelCreator->levelData) {
        levelName = AssetName(*_levelCreator->levelData);
        // For example, "Sky_Level_3" reads "Sky Level 3".
        std::replace(levelName.begin(), levelName.end(), '_', ' ');
    }
    // Written even when there is no level, so that an earlier name does not linger.
    if (_text) _text->text = levelName;
    if (auto* intro = GetComponent<sky::SimpleAnimation>()) intro->Play();
}

}  // namespace skystack
