#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameOptions.h"

namespace skystack {

/// Loads every scene, template and data asset of a content folder and collects every
/// problem: load warnings and errors (unresolved references, unknown types or fields, bad
/// values), segment templates without "Start" or "End", levels whose paths are not in the
/// segment collection or that do not end with a finish segment, random-level settings that
/// name no segment, no finish segment or a segment count below 1, levels that open with a
/// hazard in reach or under the HUD, a missing or empty game scene, unreadable or empty
/// shaders, PNGs that do not decode, and files that cannot be examined (a symbolic link that
/// loops).
class ContentChecker {
  public:
    explicit ContentChecker(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

    /// Runs every check; the problems found, one sentence each.
    std::vector<std::string> Check(const std::filesystem::path& dataDir);

  private:
    void CheckTemplates();
    void CheckDataAssets();
    void CheckLevels();
    void CheckRandomSettings();
    void CheckSegments();
    void CheckScenes();
    void CheckOpenings();
    void CheckShaders();
    void CheckTextures();
    /// Names of the files below `folder` with `extension`, as content refers to them (relative
    /// path without the extension), sorted; what cannot be examined is a problem.
    std::vector<std::string> NamesBelow(const std::filesystem::path& folder,
                                        std::string_view extension);
    /// `file` as an author finds it below the content folder.
    std::string Shown(const std::filesystem::path& file) const;
    void Problem(std::string text) { _problems.push_back(std::move(text)); }

    std::filesystem::path _root;
    std::vector<std::string> _problems;
};

/// --check-content: prints the problems and returns 1 if there are any.
int RunContentCheck(const GameOptions& options);

}  // namespace skystack
