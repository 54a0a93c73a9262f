/*
 * Finds sounds by name, loads them from a recipe or a WAV file, and remembers the outcome. Get
 * checks the map, then the name, then hands over to LoadFile, which prefers a recipe and falls
 * back to WAV. Failures are stored as null entries, so a broken sound is read and reported once.
 * One mutex guards the map and stays locked during loading, so code reached from LoadFile must not
 * call Get or Put on the same library.
 */
#include "platform/audio/AudioClips.h"

#include <vector>

#include "platform/audio/WavFile.h"
#include "platform/audio/synth/SoundRecipe.h"
#include "platform/content/ContentModule.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

namespace sky {

namespace {

std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path,
                                         const std::string& display, const std::string& name) {
    FileText read = ReadFileText(path);
    if (!read.text) {
        Log::Error("CONTENT: " + display + " " + read.error);
        return nullptr;
    }
    const std::vector<uint8_t> bytes(read.text->begin(), read.text->end());
    PcmData pcm;
    std::string error;
    if (!WavFile::Decode(bytes, pcm, error)) {
        Log::Error("CONTENT: " + display + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, pcm.sampleRate, pcm.channels, std::move(pcm.samples));
}

bool IsFile(const std::optional<std::filesystem::path>& path) {
    // The error_code overload keeps a file system failure from throwing; it then counts as not a
    // file.
    std::error_code ignored;
    return path && std::filesystem::is_regular_file(*path, ignored);
}

/// The recipe of `base` as messages name it, below the content root.
std::string RecipeFileName(const std::string& base) {
    return std::string(AudioClips::kFolder) + "/" + base + AudioClips::kRecipeExtension;
}

}  // namespace

// Names become file paths, so the check has two parts: allowed characters first, then each part
// between slashes. Backslash and colon are not in the list, which rules out Windows drive and
// separator forms.
bool AudioClips::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/' || c == '.' ||
                        c == '#';
        if (!ok) return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        // For the last part find returns npos, which min turns into the name's length; start then
        // moves past the end and the loop stops. With "a/../b" the parts are "a" and "..", and the
        // second one refuses the name. An empty part, as in "a//b", is refused too.
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name) {
    std::lock_guard lock(_mutex);
    // A stored null is returned here as well, which is what keeps a failed load from being tried
    // again.
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    const std::string key(name);
    std::shared_ptr<const AudioClip> clip;
    if (!IsValidName(name)) {
        Log::Error("CONTENT: refusing sound name \"" + TextPreview(key) + "\" (only a relative " +
                   "path of letters, digits and _-/.# below the sounds folder is allowed)");
    } else {
        clip = LoadFile(key);
    }
    // Stored whether or not loading worked. Put can still replace a null entry later.
    _clips[key] = clip;
    return clip;
}

void AudioClips::Put(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    std::lock_guard lock(_mutex);
    // std::move is only a cast, so clip->name() can still be read for the key; the pointer is
    // emptied by the assignment itself. Holders of a replaced clip keep the old one alive through
    // their own pointers.
    _clips[clip->name()] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view name) {
    ContentModule* content = ContentModule::Require("AudioClips::Load");
    return content != nullptr ? content->clips().Get(name) : nullptr;
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
    if (ContentModule* content = ContentModule::Require("AudioClips::Add")) {
        content->clips().Put(std::move(clip));
    }
}

// The recipe is looked up without the variant, the WAV with the full name: "drop#2" tries
// sounds/drop.sound.json first and then sounds/drop#2.wav. A recipe that exists but is broken does
// not fall back to the WAV.
std::shared_ptr<const AudioClip> AudioClips::LoadFile(const std::string& name) const {
    std::string base;
    int variant = 0;
    synth::SplitVariant(name, base, variant);
    if (IsFile(_paths.Resolve(kFolder, base, kRecipeExtension, "sound"))) {
        return LoadRecipe(name, base);
    }
    const auto wav = _paths.Resolve(kFolder, name, ".wav", "sound");
    if (IsFile(wav)) return LoadWav(*wav, _paths.Display(*wav), name);
    Log::Error("CONTENT: no sound named " + name + " (" + RecipeFileName(base) + " or " + kFolder +
               "/" + name + ".wav)");
    return nullptr;
}

/// Reads the recipe for `name` ("kit/hat#2"), its variant applied.
bool AudioClips::ReadRecipe(std::string_view name, nlohmann::json& out, std::string& error) const {
    std::string base;
    int variant = 0;
    // Checked here again because names also arrive from inside recipes through the lookup in
    // LoadRecipe, without passing Get.
    if (!IsValidName(name) || !synth::SplitVariant(name, base, variant)) {
        error = "not a valid sound name: " + TextPreview(name);
        return false;
    }
    const auto path = _paths.Resolve(kFolder, base, kRecipeExtension, "sound");
    if (!path) {
        error = "no sound named " + base;
        return false;
    }
    const std::string display = _paths.Display(*path);
    const ParsedJson parsed = ReadJsonFile(*path, display, false);
    if (!parsed.value) {
        error = parsed.error;
        return false;
    }
    // The variant is applied to the parsed file and the result goes to `out`, so callers see a
    // recipe with its variant already worked in.
    if (!synth::ApplyVariant(*parsed.value, variant, out, error)) {
        error = display + " " + error;
        return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioClips::LoadRecipe(const std::string& name,
                                                        const std::string& base) const {
    nlohmann::json recipe;
    std::string error;
    if (!ReadRecipe(name, recipe, error)) {
        Log::Error("CONTENT: " + error);
        return nullptr;
    }
    // Lets a recipe refer to others by name. It calls ReadRecipe, which touches neither the map
    // nor the mutex, so it works while Get holds the lock.
    const synth::RecipeLookup lookup = [this](std::string_view other, nlohmann::json& out,
                                              std::string& why) {
        return ReadRecipe(other, out, why);
    };
    synth::Diagnostics diagnostics;
    synth::PreparedRecipe prepared;
    const bool ok = synth::PrepareRecipe(recipe, lookup, prepared, diagnostics);
    const std::string where = "CONTENT: " + RecipeFileName(base) + ": ";
    // Warnings are logged even when preparing fails, so they appear ahead of the error.
    for (const std::string& warning : diagnostics.warnings) Log::Warning(where + warning);
    if (!ok) {
        Log::Error(where + diagnostics.error);
        return nullptr;
    }
    // No samples are made yet: the clip takes the prepared renderer and its frame count, and runs
    // it on first use.
    return std::make_shared<AudioClip>(name, prepared.sampleRate, prepared.channels,
                                       prepared.frames, std::move(prepared.render));
}

}  // namespace sky
