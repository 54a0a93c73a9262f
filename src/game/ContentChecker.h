#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameOptions.h"

namespace skystack {

/// Loads every scene, template, data asset and sound of a content folder and collects every
/// problem: load warnings and errors (unresolved references, unknown types or fields, bad
/// values), segment templates without "Start" or "End", levels whose paths are not in the
/// segment collection or that do not end with a finish segment, random-level settings that
/// name no segment, no finish segment or a segment count below 1, levels that open with a
/// hazard in reach or under the HUD, a missing or empty game scene, unreadable or empty
/// shaders and, where a GL ES context can be made, shaders that do not compile or link as the
/// game builds them, PNGs that do not decode, and files that cannot be examined (a symbolic link
/// that loops).
class ContentChecker {
  public:
    explicit ContentChecker(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

    /// Runs every check; the problems found, one sentence each.
    std::vector<std::string> Check(const std::filesystem::path& dataDir);
    /// What the last Check could not look at, where that is no fault of the content (shaders
    /// where no GL ES context can be made), one sentence each.
    const std::vector<std::string>& notes() const { return _notes; }

  private:
    void CheckTemplates();
    void CheckDataAssets();
    void CheckSounds();
    void CheckLevels();
    void CheckRandomSettings();
    void CheckSegments();
    void CheckScenes();
    void CheckOpenings();
    void CheckShaders();
    void CheckTextures();
    /// The text of a shader file fit to compile; nullopt when there is no such file or it is
    /// not GLSL text (a problem).
    std::optional<std::string> ReadShader(const std::filesystem::path& file);
    /// Names of the files below `folder` with `extension`, as content refers to them (relative
    /// path without the extension), sorted; what cannot be examined is a problem.
    std::vector<std::string> NamesBelow(const std::filesystem::path& folder,
                                        std::string_view extension);
    /// `file` as an author finds it below the content folder.
    std::string Shown(const std::filesystem::path& file) const;
    /// Notes a problem once: a sound's variants repeat the problems of the sound they vary.
    void Problem(std::string text) {
        if (std::find(_problems.begin(), _problems.end(), text) == _problems.end()) {
            _problems.push_back(std::move(text));
        }
    }

    std::filesystem::path _root;
    std::vector<std::string> _problems;
    std::vector<std::string> _notes;
};

/// --check-content: prints the problems and returns 1 if there are any.
int RunContentCheck(const GameOptions& options);

}  // namespace skystack
