#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sky {

class ContentPaths;

/// The sound library of one engine's content: clips by name from the content's sounds folder,
/// loaded once per engine. Owned by the ContentModule, which gives it its paths.
///
/// A name is a path below the folder without extension, such as "drop" or "music/skyward":
/// `<name>.sound.json` is a recipe (see content/sounds/README.md), else `<name>.wav`.
/// "drop#2" is the second variant of the recipe "drop". A recipe is read and checked at load;
/// its samples are made when first needed (AudioClip::Prepare), so silent runs skip them.
class AudioClips {
  public:
    explicit AudioClips(const ContentPaths& paths) : _paths(paths) {}

    /// The clip, or nullptr after an error when it is missing or broken (asking again does
    /// not repeat the error).
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    /// Adds or replaces a clip made in code; Get(name) returns it from now on.
    void Put(std::shared_ptr<const AudioClip> clip);

    /// Get on the running engine's library (nullptr, after an error, without content).
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    /// Put on the running engine's library.
    static void Add(std::shared_ptr<const AudioClip> clip);
    /// True when `name` is a safe name: relative, no "..", only letters, digits and "_-/.#".
    static bool IsValidName(std::string_view name);

    /// The folder below the content root that sounds are read from.
    static constexpr const char* kFolder = "sounds";
    static constexpr const char* kRecipeExtension = ".sound.json";

  private:
    std::shared_ptr<const AudioClip> LoadFile(const std::string& name) const;
    /// `base` is `name` without its variant.
    std::shared_ptr<const AudioClip> LoadRecipe(const std::string& name,
                                                const std::string& base) const;
    bool ReadRecipe(std::string_view name, nlohmann::json& out, std::string& error) const;

    const ContentPaths& _paths;
    std::mutex _mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;  // null: failed
};

}  // namespace sky
