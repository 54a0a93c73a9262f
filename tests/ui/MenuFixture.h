#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "levels/WorldData.h"
#include "levels/WorldDataCollection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "support/Authoring.h"
#include "support/TestContent.h"

namespace skystack::test {

/// Worlds and levels made in code (their progress lives in the test's preferences), and
/// menu button templates with a caption and a fill, as the menus are authored.
class MenuFixture {
  public:
    explicit MenuFixture(sky::test::TestWorld& world) { sky::test::AddTestContent(world); }

    /// A world named `name` with `levelCount` levels named "<name>_Level_<n>".
    WorldData* AddWorld(const std::string& name, int levelCount) {
        auto world = std::make_unique<WorldData>();
        world->assetName = "worlds/" + name;
        std::vector<sky::Object*> levels;
        for (int i = 1; i <= levelCount; ++i) {
            auto level = std::make_unique<LevelData>();
            level->assetName = "levels/" + name + "_Level_" + std::to_string(i);
            levels.push_back(level.get());
            _levels.push_back(std::move(level));
        }
        sky::test::Author(*world).Refs("_levels", levels);
        _worlds.push_back(std::move(world));
        std::vector<sky::Object*> all;
        for (const auto& w : _worlds) all.push_back(w.get());
        sky::test::Author(collection).Refs("_worlds", all);
        return _worlds.back().get();
    }

    /// A detached button template of type Button: a caption child and a fill child.
    template <class Button>
    std::unique_ptr<sky::SceneObject> ButtonTemplate(const std::string& name) {
        auto root = std::make_unique<sky::SceneObject>(name);
        auto* button = static_cast<Button*>(root->AttachComponent(std::make_unique<Button>()));
        sky::SceneObject* caption =
            root->AttachDetachedChild(std::make_unique<sky::SceneObject>("Caption"));
        caption->AttachComponent(std::make_unique<sky::UIText>());
        sky::SceneObject* fill =
            root->AttachDetachedChild(std::make_unique<sky::SceneObject>("Fill"));
        auto* image = fill->AttachComponent(std::make_unique<sky::UIImage>());
        sky::test::Author(*button).Ref("_fill", image);
        return root;
    }

    WorldDataCollection collection;

  private:
    std::vector<std::unique_ptr<WorldData>> _worlds;
    std::vector<std::unique_ptr<LevelData>> _levels;
};

/// The caption of a menu button made from a MenuFixture template.
inline std::string CaptionOf(const sky::SceneObject& button) {
    return button.FindChild("Caption")->GetComponent<sky::UIText>()->text;
}

/// The fill amount of a menu button made from a MenuFixture template.
inline float FillOf(const sky::SceneObject& button) {
    return button.FindChild("Fill")->GetComponent<sky::UIImage>()->fillAmount;
}

}  // namespace skystack::test
