/*
 * Builds a level by chaining segment clones end to start under this object, either from the list
 * in levelData or, without one, from random picks. GenerateLevel clears the old level, seeds the
 * random sequence and chooses the source; both sources feed AddSegment, which finds the template,
 * places the clone against _lastSegment and hands it the settings. A segment that cannot be
 * resolved is skipped and the next one joins the last that was placed.
 */
#include "levels/LevelCreator.h"

#include "levels/IUseCreatorSettings.h"
#include "levels/SeededRandom.h"
#include "platform/content/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelCreator) {
    fields.Field("levelCacher", &LevelCreator::levelCacher);
    fields.Field("levelRandomizer", &LevelCreator::levelRandomizer);
    fields.Field("segments", &LevelCreator::segments);
    fields.Field("levelData", &LevelCreator::levelData);
}

// The settings are kept while levelData stays the same, so repeated calls during a build don't
// read or parse again. A level's own settings come before the saved ones, and defaults fill in
// when neither gives a result, so there is a record to return a reference to.
LevelCreatorSettings& LevelCreator::Settings() {
    if (_settings && _cachedLevelDataSettings == levelData) return *_settings;
    if (levelData) {
        _cachedLevelDataSettings = levelData;
        _settings = levelData->Settings();
    } else if (sky::Preferences::HasKey(kSaveKey)) {
        _settings = LevelCreatorSettings::FromJson(sky::Preferences::GetString(kSaveKey, ""));
        if (!_settings)
            sky::Log::Warning(std::string("Unable to parse the saved settings under ") + kSaveKey);
    }
    if (!_settings) _settings = LevelCreatorSettings{};
    return *_settings;
}

// Writes under the key that Settings() reads when no levelData is set.
void LevelCreator::Save() {
    const std::string json = GetSettingsStr();
    sky::Log::Info(json);
    sky::Preferences::SetString(kSaveKey, json);
}

void LevelCreator::GenerateLevel() {
    RemoveOldSegments();
    _usedSegments.clear();
    // With no previous segment, the first one placed starts at the creator's own position.
    _lastSegment = nullptr;
    // Must come before any segment is picked, so that draws from SeededRandom during the build
    // begin at the same point for the same seed.
    SeededRandom::SetSeed(Settings().seed);
    if (!levelCacher) {
        sky::Log::Error("LevelCreator has no levelCacher; no level is built");
        return;
    }
    if (!levelData) {
        GenerateRandomLevel();
    } else {
        GenerateLevelFromLevelData();
    }
}

void LevelCreator::RemoveOldSegments() {
    std::vector<sky::SceneObject*> old;
    for (LevelSegment* segment : sceneObject().GetComponentsInChildren<LevelSegment>(true)) {
        // The creator's own object may carry a LevelSegment too; it is left out so the creator
        // does not destroy itself.
        if (&segment->sceneObject() != &sceneObject()) old.push_back(&segment->sceneObject());
    }
    // At once, so nothing of the old level is found later in this frame; all together, so a
    // long level goes in linear time. A segment nested in an earlier one goes with it.
    sky::Engine::Current().DestroyImmediate(old);
}

void LevelCreator::GenerateLevelFromLevelData() {
    sky::Log::Info("LevelCreator.GenerateLevelFromLevelData();");
    std::vector<std::string> list = levelData->GetSegmentsList();
    sky::Log::Info("levelData : " + levelData->assetName + " (LevelData)");
    sky::Log::Info("levelData.segments : " + levelData->segments);
    sky::Log::Info("levelData.GetSegmentsList() : list of " + std::to_string(list.size()) +
                   " strings");
    if (list.size() > static_cast<size_t>(kMaxLevelSegments)) {
        // The last is kept: it is the finish that makes the level winnable.
        sky::Log::Warning("Level " + levelData->assetName + " lists " +
                          std::to_string(list.size()) + " segments; building the first " +
                          std::to_string(kMaxLevelSegments - 1) + " and the last");
        // Cuts from the middle. With a limit of 3, the list a, b, c, d, e loses c and d and
        // becomes a, b, e.
        list.erase(list.begin() + (kMaxLevelSegments - 1), list.end() - 1);
    }
    sky::Log::Info("l : " + std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) AddSegment(&list[i], i + 1 == list.size());
}

void LevelCreator::GenerateRandomLevel() {
    sky::Log::Info("LevelCreator.GenerateRandomLevel();");
    if (!levelRandomizer) {
        sky::Log::Error("LevelCreator has no levelRandomizer; no random level is built");
        return;
    }
    // The pool is a member because the randomizer is given only a plain pointer to it. Replacing
    // the pool ends the old one, so SetSegments has to follow before the randomizer is asked for
    // anything. Without a collection the pool is empty.
    _randomPool = segments ? segments->GetFilteredCollection(Settings().segments)
                           : std::make_unique<SegmentCollection>();
    levelRandomizer->SetSegments(_randomPool.get());
    levelRandomizer->ResetAppearances();
    const int ordinary = Settings().numberOfSegments;
    for (int i = 0; i < ordinary; ++i) AddSegment(nullptr, false);
    // The closing segment comes on top of the ordinary ones: a setting of 10 asks for 11 segments,
    // and 0 still asks for the last.
    AddSegment(nullptr, true);
}

// A null levelPath means a random pick, and only then does isLastSegment matter; a named path is
// looked up in the collection as it stands. Each early return leaves _lastSegment and
// _usedSegments untouched.
void LevelCreator::AddSegment(const std::string* levelPath, bool isLastSegment) {
    sky::Log::Info("LevelRandomizer.AddSegment();");
    LevelSegmentData* entry = nullptr;
    if (levelPath != nullptr) {
        sky::Log::Info("levelPath : " + *levelPath);
        entry = segments ? segments->GetSegmentFromLevelPath(*levelPath) : nullptr;
        if (entry == nullptr) {
            sky::Log::Warning("Unable to find data for segments " + *levelPath);
            return;
        }
    } else {
        entry = levelRandomizer->GetNextSegment(isLastSegment);
        if (entry == nullptr) {
            sky::Log::Warning("No data returned - should not happen");
            return;
        }
    }
    LevelSegment* segmentTemplate = TemplateFor(*entry);
    if (segmentTemplate == nullptr) return;

    // Placed at the template's own pose in the world, then under the creator.
    const sky::Transform& pose = segmentTemplate->sceneObject().transform();
    sky::SceneObject* clone = sky::Engine::Current().Instantiate(
        segmentTemplate->sceneObject(), pose.localPosition(), pose.localRotation(), &sceneObject());
    LevelSegment* placed = clone != nullptr ? clone->GetComponent<LevelSegment>() : nullptr;
    if (placed == nullptr) return;  // the engine has logged why
    const sky::Vector3 target = _lastSegment ? _lastSegment->getEndPos() : transform().position();
    // Shifts the clone by the distance from its start marker to the target: a previous end at y 12
    // and a start at y -3 give a shift of 15. The start is read from the clone, after it was
    // placed under the creator.
    clone->transform().Translate(target - placed->getStartPos());
    HandOutSettings(*clone, Settings());
    clone->SetActive(true);
    // Recorded only once the segment is in place, so failed ones do not appear and a segment used
    // twice is listed twice.
    _usedSegments.emplace_back(entry);
    _lastSegment = placed;
}

LevelSegment* LevelCreator::TemplateFor(const LevelSegmentData& entry) {
    LevelSegment* segmentTemplate = levelCacher->GetSegment(entry.levelPath);
    if (segmentTemplate == nullptr) {
        // Loads at once, so the second lookup can succeed in the same call. For a path already
        // found to have no template this does nothing, and the lookup fails again without another
        // read.
        levelCacher->Cache(entry.levelPath);
        segmentTemplate = levelCacher->GetSegment(entry.levelPath);
    }
    if (segmentTemplate == nullptr) {
        sky::Log::Warning("Unable to find a segment template at " + entry.levelPath);
        return nullptr;
    }
    // AddSegment aligns segments by their start and end positions, so a template without both
    // markers is refused before it is cloned.
    if (!segmentTemplate->HasMarkers()) {
        sky::Log::Warning("Segment template lacks its \"Start\" or \"End\" marker: " +
                          entry.levelPath);
        return nullptr;
    }
    return segmentTemplate;
}

void LevelCreator::HandOutSettings(sky::SceneObject& clone, const LevelCreatorSettings& settings) {
    for (IUseCreatorSettings* user : clone.GetComponentsInChildren<IUseCreatorSettings>()) {
        // The interface is not itself a component, hence the cast. A component that is inactive or
        // disabled is passed over, while a user that is no component gets the settings regardless.
        auto* component = dynamic_cast<sky::Component*>(user);
        if (component != nullptr && !component->IsActiveAndEnabled()) continue;
        user->UpdateSettings(settings);
    }
}

}  // namespace skystack
