#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameOptions.h"

namespace skystack {

/// Loads every scene, template, data asset and sound of a content folder and collects every
/// problem: load warnings and errors (unresolved references, unknown types or fields, bad
/// values), segment templates without "Start" or "End", levels whose paths are not in the
/// segment collection or that do not end with a finish segment, random-level settings that
/// name no segment, and levels that open with a hazard in reach or under the HUD.
class ContentChecker {
  public:
    explicit ContentChecker(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

    /// Runs every check; the problems found, one sentence each.
    std::vector<std::string> Check(const std::filesystem::path& dataDir);

  private:
    void CheckTemplates();
    void CheckDataAssets();
    void CheckSounds();
    void CheckLevels();
    void CheckSegments();
    void CheckScenes();
    void CheckOpenings();
    /// Notes a problem once: a sound's variants repeat the problems of the sound they vary.
    void Problem(std::string text) {
        if (std::find(_problems.begin(), _problems.end(), text) == _problems.end()) {
            _problems.push_back(std::move(text));
        }
    }

    std::filesystem::path _root;
    std::vector<std::string> _problems;
};

/// --check-content: prints the problems and returns 1 if there are any.
int RunContentCheck(const GameOptions& options);

}  // namespace skystack
