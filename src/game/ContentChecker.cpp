/*
 * Loads a content folder through the game's own loaders and gathers what is wrong with it as a
 * list of sentences. Check redirects the log, opens a ToolSession and runs the checks in turn.
 * Problems reach the list in two ways: as warnings and errors the loaders log, and as findings of
 * the checks themselves. That is why many checks load something and ignore the result, or return
 * silently when a lookup fails. RunContentCheck prints the outcome and turns it into an exit
 * status.
 */
#include "game/ContentChecker.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/OpeningCheck.h"
#include "game/ToolSession.h"
#include "levels/LevelData.h"
#include "levels/LevelSegment.h"
#include "levels/LevelSegmentData.h"
#include "levels/SegmentCollection.h"
#include "levels/WorldData.h"
#include "levels/WorldDataCollection.h"
#include "platform/app/OffscreenGlContext.h"
#include "platform/audio/AudioClips.h"
#include "platform/content/DataAssets.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ResourceLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/render/GlDevice.h"
#include "platform/render/PngFile.h"

namespace skystack {

namespace fs = std::filesystem;

namespace {
/// The file of content `name` in `folder`, relative to the content folder.
std::string ContentFile(std::string_view folder, std::string_view name,
                        std::string_view extension) {
    return std::string(folder) + "/" + std::string(name) + std::string(extension);
}

std::string GameSceneFile() {
    return ContentFile("scenes", kGameScene, sky::SceneLoading::Extension());
}
}  // namespace

std::string ContentChecker::Shown(const fs::path& file) const {
    // Works on the path texts alone and never touches the disk, so it also serves for files that
    // cannot be opened. With the root "content", "content/shaders/a.frag" is shown as
    // "shaders/a.frag".
    return file.lexically_relative(_root).generic_string();
}

std::vector<std::string> ContentChecker::NamesBelow(const fs::path& folder,
                                                    std::string_view extension) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that does not exist gives an empty list and no problem; a check that requires a
    // file in it has to say so itself.
    if (!fs::is_directory(folder, error)) return names;
    fs::recursive_directory_iterator it(folder, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, which ends the walk: one file that cannot be examined is
        // reported and the rest are still visited.
        std::error_code typeError;
        const bool regular = it->is_regular_file(typeError);
        const std::string file = it->path().generic_string();
        if (typeError) {
            Problem(Shown(it->path()) + " cannot be examined: " + typeError.message());
            continue;
        }
        // A file named by the extension alone, such as ".png", would give an empty name and is
        // passed over.
        if (!regular || !file.ends_with(extension) || file.size() == extension.size()) continue;
        const std::string name = it->path().lexically_relative(folder).generic_string();
        // With the extension ".wav", "ui/tap.wav" below the folder becomes "ui/tap".
        names.push_back(name.substr(0, name.size() - extension.size()));
    }
    if (error) Problem(Shown(folder) + " cannot be listed whole: " + error.message());
    // Directory order is unspecified; sorting makes the checks visit files, and so report
    // problems, in a steady order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ContentChecker::Check(const fs::path& dataDir) {
    // Both lists start empty, so a checker can be used again without carrying over earlier
    // findings.
    _problems.clear();
    _notes.clear();
    // Every warning and error of the loaders is a problem; information lines are not.
    sky::Log::Sink previous =
        sky::Log::SetSink([this](sky::Log::Level level, std::string_view text) {
            if (level != sky::Log::Level::Info) Problem(std::string(text));
        });
    {
        // The loaders used by the checks need this session. The block closes it while the sink is
        // still in place, so a warning logged during closing is collected too.
        ToolSession session(_root, dataDir);
        CheckTemplates();
        CheckDataAssets();
        CheckSounds();
        CheckLevels();
        CheckRandomSettings();
        CheckSegments();
        CheckScenes();
        CheckOpenings();
        CheckShaders();
        CheckTextures();
    }
    // The sink holds a pointer to this checker, so the earlier one goes back before the checker
    // can be destroyed.
    sky::Log::SetSink(std::move(previous));
    return _problems;
}

void ContentChecker::CheckTemplates() {
    const std::string extension(sky::ResourceLoader::TemplateExtension());
    for (const std::string& path : NamesBelow(_root / "Resources", extension)) {
        sky::SceneObject* root = sky::ResourceLoader::Load(path);
        if (root == nullptr) continue;  // the loader has said why
        // The markers are required only where the template's root carries a LevelSegment; other
        // templates may lack them.
        if (root->GetComponent<LevelSegment>() != nullptr &&
            (root->FindChild("Start") == nullptr || root->FindChild("End") == nullptr)) {
            Problem("segment template " + path + " lacks its \"Start\" or \"End\" marker");
        }
    }
}

void ContentChecker::CheckDataAssets() {
    for (const std::string& name : NamesBelow(_root / "data", sky::DataAssetStore::Extension())) {
        // The asset itself is not needed: loading it makes the store log its complaints, which the
        // sink turns into problems.
        sky::DataAssets::FindAny(name);
    }
}

void ContentChecker::CheckSounds() {
    const fs::path folder = _root / sky::AudioClips::kFolder;
    for (const std::string& name : NamesBelow(folder, sky::AudioClips::kRecipeExtension)) {
        if (!sky::AudioClips::Load(name)) continue;  // the library has said why
        // Each variant changes values of its own: read each one.
        const fs::path file = folder / (name + sky::AudioClips::kRecipeExtension);
        // The recipe is read a second time as plain JSON only to learn how many variants it lists.
        const sky::ParsedJson recipe = sky::ReadJsonFile(file, name, false);
        if (!recipe.value || !recipe.value->is_object()) continue;
        const auto variants = recipe.value->find("variants");
        if (variants == recipe.value->end() || !variants->is_array()) continue;
        // Variants are numbered from 1 in the name: a list of three loads "name#1", "name#2" and
        // "name#3". The plain name was loaded above.
        for (size_t v = 1; v <= variants->size(); ++v) {
            sky::AudioClips::Load(name + "#" + std::to_string(v));
        }
    }
    for (const std::string& name : NamesBelow(folder, ".wav")) sky::AudioClips::Load(name);
}

void ContentChecker::CheckLevels() {
    const auto* collection = sky::DataAssets::Find<SegmentCollection>(kSegmentsAsset);
    const auto* worlds = sky::DataAssets::Find<WorldDataCollection>(kWorldsAsset);
    if (collection == nullptr || worlds == nullptr) return;  // already reported as missing
    for (const auto& world : worlds->GetWorlds()) {
        if (!world) continue;
        if (world->GetNumberOfLevels() == 0)
            Problem("world " + world->assetName + " has no levels");
        for (const auto& level : world->GetLevels()) {
            if (!level) continue;
            const std::string where = "level " + level->assetName;
            const std::vector<std::string> paths = level->GetSegmentsList();
            // Ends up as the segment of the last path, or null when that path is unknown or the
            // level has no paths. All of these cases fail the finish test below, so an unknown
            // last path gives two problems.
            const LevelSegmentData* last = nullptr;
            for (const std::string& path : paths) {
                last = collection->GetSegmentFromLevelPath(path);
                if (last == nullptr)
                    Problem(where + ": segment path is not in the collection: \"" + path + "\"");
            }
            if (last == nullptr || last->GetType() != LevelSegmentData::Types::FINISH_LINE) {
                Problem(where + " does not end with a finish segment");
            }
            const auto settings = level->Settings();
            if (!settings.has_value()) continue;  // the parse warning is already a problem
            for (const std::string& name : settings->segments) {
                // Settings name segments by asset name, while the level's own list uses paths,
                // hence a search here instead of GetSegmentFromLevelPath.
                const bool listed = std::any_of(
                    collection->GetSegments().begin(), collection->GetSegments().end(),
                    [&name](const auto& entry) { return entry && entry->assetName == name; });
                if (!listed)
                    Problem(where + ": random-level setting names no segment: \"" + name + "\"");
            }
        }
    }
}

void ContentChecker::CheckRandomSettings() {
    // The random-level asset is optional. Its file is looked for first because asking the store
    // for a missing asset would itself be reported.
    if (!fs::exists(_root /
                    ContentFile("data", kRandomLevelAsset, sky::DataAssetStore::Extension()))) {
        return;
    }
    const auto* random = sky::DataAssets::Find<LevelData>(kRandomLevelAsset);
    const auto* collection = sky::DataAssets::Find<SegmentCollection>(kSegmentsAsset);
    if (random == nullptr || collection == nullptr) return;  // already reported
    const std::optional<LevelCreatorSettings> settings = random->Settings();
    if (!settings) return;  // the parse warning is already a problem
    const std::string where = std::string("random-level settings ") + kRandomLevelAsset;
    // Counts above the cap are lowered, with a warning, as the settings are read.
    if (settings->numberOfSegments < 1) {
        Problem(where + ": numberOfSegments " + std::to_string(settings->numberOfSegments) +
                " is below 1; a random level would be its finish segment alone");
    }
    // One pass over the pool learns whether it holds a finish segment and whether it holds any
    // other kind. An empty pool leaves both false and gives both problems.
    bool finish = false;
    bool ordinary = false;
    const auto pool = collection->GetFilteredCollection(settings->segments);
    for (const auto& entry : pool->GetSegments()) {
        if (!entry) continue;
        (entry->GetType() == LevelSegmentData::Types::FINISH_LINE ? finish : ordinary) = true;
    }
    if (!finish) Problem(where + " name no finish segment, so a random level cannot be won");
    if (!ordinary) Problem(where + " name no segment but finish segments");
}

void ContentChecker::CheckSegments() {
    const auto* collection = sky::DataAssets::Find<SegmentCollection>(kSegmentsAsset);
    if (collection == nullptr) return;  // already reported as missing
    for (const auto& segment : collection->GetSegments()) {
        if (!segment || segment->RarityInRange()) continue;
        char rarity[32];
        // %g keeps small values readable: 0.0000001 is shown as 1e-07, where std::to_string would
        // print 0.000000.
        std::snprintf(rarity, sizeof rarity, "%g", static_cast<double>(segment->GetRarity()));
        Problem("segment " + segment->assetName + ": _rarity " + rarity +
                " is outside 0.000001 to 1; random levels draw it as if clamped");
    }
}

void ContentChecker::CheckScenes() {
    const std::vector<std::string> names =
        NamesBelow(_root / "scenes", sky::SceneLoading::Extension());
    // A missing scenes folder gives an empty list, so it is reported here as well.
    if (std::find(names.begin(), names.end(), kGameScene) == names.end()) {
        Problem("the game scene " + GameSceneFile() + " is missing");
    }
    for (const std::string& name : names) {
        const sky::Scene* scene = sky::SceneManager::LoadScene(name);
        // Only the game scene has to hold objects. A null scene is left out because its failed
        // load is already a problem.
        if (name == kGameScene && scene != nullptr && scene->RootCount() == 0) {
            Problem("the game scene " + GameSceneFile() + " has no objects");
        }
        sky::Engine::Current().Frame(1.0f / 60.0f);  // first-frame hooks resolve their partners
    }
}

std::optional<std::string> ContentChecker::ReadShader(const fs::path& file) {
    std::error_code absent;
    // A file that cannot be examined counts as absent here; NamesBelow has already reported it.
    if (!fs::exists(file, absent)) return std::nullopt;
    const sky::FileText read = sky::ReadFileText(file);
    const std::string shown = "shader " + Shown(file);
    if (!read.text) {
        Problem(shown + " " + read.error);
    } else if (read.text->find_first_not_of(" \t\r\n") == std::string::npos) {
        Problem(shown + " is empty");
    } else if (read.text->find('\0') != std::string::npos) {
        Problem(shown + " is not GLSL text");
    } else if (read.text->find("main") == std::string::npos) {
        // This and the tests above need no GL context, so such files are found even where nothing
        // can be compiled.
        Problem(shown + " has no main function");
    } else {
        // Only text that passed every test is returned, so the caller compiles nothing already
        // reported as unfit.
        return read.text;
    }
    return std::nullopt;
}

void ContentChecker::CheckShaders() {
    // A set, so that a .frag and a .vert of the same name become one entry and are compiled and
    // linked as a pair.
    std::set<std::string> names;
    for (const std::string_view extension : {".frag", ".vert"}) {
        for (std::string& name : NamesBelow(_root / "shaders", extension))
            names.insert(std::move(name));
    }
    if (names.empty()) return;
    std::string why;
    // The context has to stay open through the loop, since compiling and linking need a current
    // one. Failure to open it is a matter of the machine, so it becomes a note and not a problem.
    const std::unique_ptr<sky::OffscreenGlContext> gl = sky::OffscreenGlContext::Open(why);
    if (!gl) _notes.push_back("shaders were not compiled (" + why + "); not a problem");
    for (const std::string& name : names) {
        const fs::path stem = _root / "shaders" / name;
        const fs::path fragmentFile = fs::path(stem).replace_extension(".frag");
        const fs::path vertexFile = fs::path(stem).replace_extension(".vert");
        // Both stages are read before the test for a context, so problems in their text are
        // reported without one.
        const std::optional<std::string> fragment = ReadShader(fragmentFile);
        const std::optional<std::string> vertex = ReadShader(vertexFile);
        if (!gl || (!fragment && !vertex)) continue;
        // A stage without usable text is passed as an empty string.
        const sky::GlDevice::ShaderReport report = sky::GlDevice::CheckFullScreenShader(
            fragment.value_or(std::string()), vertex.value_or(std::string()));
        // A vertex error is charged to the vertex file only when its text was the one compiled.
        if (!report.vertex.empty() && vertex) {
            Problem("shader " + Shown(vertexFile) + " does not compile: " + report.vertex);
        }
        if (!report.fragment.empty()) {
            Problem("shader " + Shown(fragmentFile) + " does not compile: " + report.fragment);
        }
        if (!report.link.empty()) {
            Problem("shader " + Shown(fragmentFile) + " does not link with " +
                    (vertex ? Shown(vertexFile) : std::string("the built-in vertex stage")) + ": " +
                    report.link);
        }
    }
}

void ContentChecker::CheckOpenings() {
    const auto* worlds = sky::DataAssets::Find<WorldDataCollection>(kWorldsAsset);
    // CheckScenes has already reported a missing game scene, so nothing is said here.
    if (worlds == nullptr || !fs::exists(_root / GameSceneFile())) return;
    if (sky::SceneManager::LoadScene(kGameScene) == nullptr) return;  // already a problem
    // The scene has to run one frame before OpeningCheck uses it, so that first-frame hooks have
    // done their work.
    sky::Engine::Current().Frame(1.0f / 60.0f);
    OpeningCheck check;
    // OpeningCheck is handed the list itself, so what it adds does not pass through Problem. When
    // the preparation fails no level is tried.
    if (!check.Prepare(_problems)) return;
    for (const auto& world : worlds->GetWorlds()) {
        if (!world) continue;
        for (const auto& level : world->GetLevels()) {
            if (level) check.CheckLevel(*level, _problems);
        }
    }
}

void ContentChecker::CheckTextures() {
    for (const std::string& name : NamesBelow(_root / "textures", ".png")) {
        const fs::path file = _root / "textures" / (name + ".png");
        sky::PngPicture picture;
        std::string error;
        // Only the success of the decoding counts; the picture is dropped after each file.
        if (!sky::ReadPng(file, picture, error)) Problem("texture " + Shown(file) + " " + error);
    }
}

int RunContentCheck(const GameOptions& options) {
    // The scenes run for a frame; keep what they store away from the player's progress.
    const fs::path scratch =
        fs::temp_directory_path() / ("skystack-check-" + std::to_string(::getpid()));
    ContentChecker checker(options.app.contentRoot);
    const std::vector<std::string> problems = checker.Check(scratch);
    // The folder's name holds the process id, so checks running at the same time do not share it.
    // Failing to remove it does not change the result.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    for (const std::string& note : checker.notes()) std::printf("note: %s\n", note.c_str());
    for (const std::string& problem : problems) std::printf("problem: %s\n", problem.c_str());
    // The closing line reads, for example, "content: NOT OK, 1 problem". Notes are printed but do
    // not count towards it or the exit status.
    std::printf("content: %s, %zu problem%s\n", problems.empty() ? "ok" : "NOT OK", problems.size(),
                problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}

}  // namespace skystack
