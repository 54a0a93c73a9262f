#include "platform/audio/AudioClips.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"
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

bool ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path,
                                         const std::string& name) {
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, bytes)) {
        Log::Error("AUDIO: cannot read " + path.string());
        return nullptr;
    }
    PcmData pcm;
    std::string error;
    if (!WavFile::Decode(bytes, pcm, error)) {
        Log::Error("AUDIO: " + path.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, pcm.sampleRate, pcm.channels,
                                       std::move(pcm.samples));
}

std::shared_ptr<const AudioClip> LoadFromDisk(const std::filesystem::path& root,
                                              const std::string& name) {
    const std::filesystem::path wav = root / (name + ".wav");
    std::error_code ignored;
    if (std::filesystem::is_regular_file(wav, ignored)) return LoadWav(wav, name);
    Log::Error("AUDIO: no sound named " + name + " in " + root.string());
    return nullptr;
}

}  // namespace

bool AudioClips::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '/' || c == '.' || c == '#';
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
