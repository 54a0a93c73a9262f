#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

/// Turns names that content and code use (resource paths, scene names, data-asset names) into
/// files below the content root, refusing anything that would leave it.
class ContentPaths {
  public:
    /// `root` is the content directory (the one holding Resources/, scenes/, data/).
    explicit ContentPaths(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }

    /// The file for `name` below `folder` (e.g. "Resources") with `extension` appended, or
    /// nothing (after an error naming `what` and the name) when the name is empty, absolute,
    /// holds "..", a backslash or a NUL, or resolves outside the content root (symlinks too).
    std::optional<std::filesystem::path> Resolve(std::string_view folder, std::string_view name,
                                                 std::string_view extension,
                                                 std::string_view what) const;

    /// Whether Resolve refuses `name` for its spelling alone, without looking at the files.
    static bool IsRefusedSpelling(std::string_view name);

    /// The path of `file` relative to the root, for messages ("Resources/a.tpl.json").
    std::string Display(const std::filesystem::path& file) const;

    /// What a name that Resolve accepts is cached under: its lexically normal form, so that
    /// "a/./b" and "a//b" are "a/b".
    static std::string Key(std::string_view name);

  private:
    std::filesystem::path _root;
};

/// Where the user data of the application `appName` lives: `$XDG_DATA_HOME/<appName>`, else
/// `~/.local/share/<appName>`; a relative XDG_DATA_HOME is ignored as the XDG rules say. Not
/// created here. Without a name (or a home), a folder in the working directory, with a warning.
std::filesystem::path DefaultDataDirectory(std::string_view appName);

}  // namespace sky
