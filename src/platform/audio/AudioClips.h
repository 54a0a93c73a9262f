#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sky {

/// The sound library: clips by name from the sounds folder (content/sounds), loaded once and
/// shared for the whole run. Main thread only.
///
/// A name is a path below the folder without extension, such as "drop" or "music/skyward":
/// `<name>.sound.json` is a recipe (see content/sounds/README.md), else `<name>.wav`.
/// "drop#2" is the second variant of the recipe "drop". A recipe is read and checked at load;
/// its samples are made when first needed (AudioClip::Prepare), so silent runs skip them.
class AudioClips {
  public:
    /// The clip, or nullptr after an "AUDIO: ..." error when it is missing or broken (asking
    /// again does not repeat the error).
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    /// Adds or replaces a clip made in code; Load(name) returns it from now on.
    static void Add(std::shared_ptr<const AudioClip> clip);
    /// Where sounds are read from; forgets every cached clip.
    static void SetRoot(std::filesystem::path soundsFolder);
    static std::filesystem::path root();
    /// True when `name` is a safe name: relative, no "..", only letters, digits and "_-/.#".
    static bool IsValidName(std::string_view name);
};

}  // namespace sky
