#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelCacher.h"
#include "levels/LevelCreatorSettings.h"
#include "levels/LevelData.h"
#include "levels/LevelRandomizer.h"
#include "levels/LevelSegment.h"
#include "levels/LevelSegmentData.h"
#include "levels/SegmentCollection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

/// Builds the playable level as a vertical chain of segment clones under its own object,
/// each one's "Start" on the previous one's "End", the first on the creator's position:
/// from the level data's segment paths, or drawn at random from the segments the settings
/// allow, topped by a finish segment. Owns the current settings and hands them to every
/// part of a new segment that adapts to them, before its first frame.
class LevelCreator : public sky::Component {
    SKY_TYPE(LevelCreator)
  public:
    /// Where segment templates come from; authored.
    sky::Ref<LevelCacher> levelCacher;
    /// Draws random levels; authored.
    sky::Ref<LevelRandomizer> levelRandomizer;
    /// Every segment the creator can place; authored.
    sky::Ref<SegmentCollection> segments;
    /// The level to build; none means a random level. Authored or set by the game controller.
    sky::Ref<LevelData> levelData;

    /// Removes the current level at once and builds the one levelData and Settings describe.
    void GenerateLevel();
    /// The current settings: the level data's (parsed once while it stays), else the saved
    /// ones, else the last ones held, else defaults.
    LevelCreatorSettings& Settings();
    /// Holds `settings` as the current ones for the current levelData, so that reading them
    /// back gives them (not a level's or the saved ones) until levelData changes.
    void SetSettings(LevelCreatorSettings settings) {
        _settings = std::move(settings);
        _cachedLevelDataSettings = levelData;
    }
    /// The settings JSON of Settings().
    std::string GetSettingsStr() { return Settings().ToJson(); }
    /// Logs the settings JSON and stores it under "level_creator_save".
    void Save();
    /// The entries placed by the latest build, bottom first.
    const std::vector<sky::Ref<LevelSegmentData>>& GetUsedSegments() const { return _usedSegments; }

    /// The preferences key of saved settings.
    static constexpr const char* kSaveKey = "level_creator_save";

  protected:
    void OnCreate() override { GenerateLevel(); }

  private:
    void RemoveOldSegments();
    void GenerateLevelFromLevelData();
    void GenerateRandomLevel();
    /// `levelPath` null: draw the entry; an empty string is a path like any other.
    void AddSegment(const std::string* levelPath, bool isLastSegment);
    /// The template for `entry`, loading it on first use; nullptr (after a warning) when it
    /// is missing or cannot be chained.
    LevelSegment* TemplateFor(const LevelSegmentData& entry);
    /// UpdateSettings on every active part of `clone` that adapts to settings, in tree order.
    void HandOutSettings(sky::SceneObject& clone, const LevelCreatorSettings& settings);

    sky::Ref<LevelSegment> _lastSegment;
    std::vector<sky::Ref<LevelSegmentData>> _usedSegments;
    std::optional<LevelCreatorSettings> _settings;
    sky::Ref<LevelData> _cachedLevelDataSettings;
    // The filtered collection random levels draw from; the randomizer only refers to it.
    std::unique_ptr<SegmentCollection> _randomPool;
};

}  // namespace skystack
