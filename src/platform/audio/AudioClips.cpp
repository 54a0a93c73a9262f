#include "platform/audio/AudioClips.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"
#include "platform/audio/synth/SoundRecipe.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

namespace sky {

namespace {

struct Library {
    std::mutex mutex;
    std::filesystem::path root = std::filesystem::path(SKYSTACK_CONTENT_DIR) / "sounds";
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;  // null: failed
};

Library& TheLibrary() {
    static Library library;
    return library;
}

std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path,
                                         const std::string& name) {
    FileText read = ReadFileText(path);
    if (!read.text) {
        Log::Error("AUDIO: " + path.string() + " " + read.error);
        return nullptr;
    }
    const std::vector<uint8_t> bytes(read.text->begin(), read.text->end());
    PcmData pcm;
    std::string error;
    if (!WavFile::Decode(bytes, pcm, error)) {
        Log::Error("AUDIO: " + path.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, pcm.sampleRate, pcm.channels, std::move(pcm.samples));
}

constexpr const char* kRecipeExtension = ".sound.json";

/// Reads the recipe for `name` ("kit/hat#2"), its variant applied.
bool ReadRecipe(const std::filesystem::path& root, std::string_view name, nlohmann::json& out,
                std::string& error) {
    std::string base;
    int variant = 0;
    if (!AudioClips::IsValidName(name) || !synth::SplitVariant(name, base, variant)) {
        error.assign("not a valid sound name: ").append(name);
        return false;
    }
    const std::filesystem::path path = root / (base + kRecipeExtension);
    const ParsedJson parsed = ReadJsonFile(path, path.string(), false);
    if (!parsed.value) {
        error = parsed.error;
        return false;
    }
    const nlohmann::json& recipe = *parsed.value;
    if (!synth::ApplyVariant(recipe, variant, out, error)) {
        error = path.string() + " " + error;
        return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> LoadRecipe(const std::filesystem::path& root,
                                            const std::string& name) {
    nlohmann::json recipe;
    std::string error;
    if (!ReadRecipe(root, name, recipe, error)) {
        Log::Error("AUDIO: " + error);
        return nullptr;
    }
    const synth::RecipeLookup lookup = [&root](std::string_view other, nlohmann::json& out,
                                               std::string& why) {
        return ReadRecipe(root, other, out, why);
    };
    synth::Diagnostics diagnostics;
    synth::PreparedRecipe prepared;
    const bool ok = synth::PrepareRecipe(recipe, lookup, prepared, diagnostics);
    for (const std::string& warning : diagnostics.warnings) {
        Log::Warning("AUDIO: sound " + name + ": " + warning);
    }
    if (!ok) {
        Log::Error("AUDIO: sound " + name + ": " + diagnostics.error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, prepared.sampleRate, prepared.channels,
                                       prepared.frames, std::move(prepared.render));
}

std::shared_ptr<const AudioClip> LoadFromDisk(const std::filesystem::path& root,
                                              const std::string& name) {
    std::string base;
    int variant = 0;
    synth::SplitVariant(name, base, variant);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(root / (base + kRecipeExtension), ignored)) {
        return LoadRecipe(root, name);
    }
    const std::filesystem::path wav = root / (name + ".wav");
    if (std::filesystem::is_regular_file(wav, ignored)) return LoadWav(wav, name);
    Log::Error("AUDIO: no sound named " + name + " in " + root.string());
    return nullptr;
}

}  // namespace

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
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view name) {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    if (auto it = library.clips.find(name); it != library.clips.end()) return it->second;
    const std::string key(name);
    std::shared_ptr<const AudioClip> clip;
    if (!IsValidName(name)) {
        Log::Error("AUDIO: refusing sound name \"" + key + "\" (only a relative path of " +
                   "letters, digits and _-/.# below the sounds folder is allowed)");
    } else {
        clip = LoadFromDisk(library.root, key);
    }
    library.clips[key] = clip;
    return clip;
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    library.clips[clip->name()] = std::move(clip);
}

void AudioClips::SetRoot(std::filesystem::path soundsFolder) {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    library.root = std::move(soundsFolder);
    library.clips.clear();
}

std::filesystem::path AudioClips::root() {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    return library.root;
}

}  // namespace sky
