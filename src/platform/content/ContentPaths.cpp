/*
 * Maps content names to files below the content root and picks the user data folder. Resolve first
 * checks a name's spelling, then where the file really lies once symbolic links are followed, and
 * logs any refusal. The same spelling rules serve IsRefusedSpelling and the application name in
 * DefaultDataDirectory.
 */
#include "platform/content/ContentPaths.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace sky {

namespace fs = std::filesystem;

namespace {
/// Why a name may not be used as a path below the content root; empty when it may.
std::string RefusalReason(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name.find('\0') != std::string_view::npos) return "it holds a NUL character";
    if (name.find('\\') != std::string_view::npos) return "it holds a backslash; use /";
    const fs::path path{std::string(name)};
    // Joining a rooted path with / would replace the content root. The three tests differ on
    // Windows, where "C:x" and "/x" each have a root part but are not absolute.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return "it is absolute";
    }
    for (const fs::path& part : path) {
        // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") return "it holds ..";
    }
    return {};
}

// Compares part by part, not as text: for the root "/srv/content", "/srv/content2/x" fails at
// "content2", though its text starts with the root's. The root itself counts as inside.
bool IsInside(const fs::path& candidate, const fs::path& root) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // a trailing separator
        if (c == candidate.end() || *c != *r) return false;
    }
    return true;
}
}  // namespace

ContentPaths::ContentPaths(fs::path root) : _root(std::move(root)) {}

std::optional<fs::path> ContentPaths::Resolve(std::string_view folder, std::string_view name,
                                              std::string_view extension,
                                              std::string_view what) const {
    std::string reason = RefusalReason(name);
    fs::path file;
    if (reason.empty()) {
        file = _root / std::string(folder) / (std::string(name) + std::string(extension));
        // Resolved now, not once: symlinks count, and the folder may appear after start-up.
        std::error_code error;
        // The weak form also accepts a file that does not exist: it resolves the part that does
        // and normalises the rest.
        const fs::path resolved = fs::weakly_canonical(file, error);
        const fs::path root = fs::weakly_canonical(_root, error);
        if (error || !IsInside(resolved, root)) reason = "it resolves outside the content folder";
    }
    if (!reason.empty()) {
        Log::Error("CONTENT: refused " + std::string(what) + " \"" + std::string(name) +
                   "\" because " + reason);
        return std::nullopt;
    }
    // This is the path as joined to _root, not the resolved one, so Display can still make it
    // relative. Whether the file exists is not checked.
    return file;
}

bool ContentPaths::IsRefusedSpelling(std::string_view name) { return !RefusalReason(name).empty(); }

std::string ContentPaths::Display(const fs::path& file) const {
    return file.lexically_relative(_root).generic_string();
}

std::string ContentPaths::Key(std::string_view name) {
    // Level builds look up every segment: a plain "a/b/c" name is its own key, no parse needed.
    const bool plain = !name.empty() && name.find('.') == std::string_view::npos &&
                       name.find("//") == std::string_view::npos && name.front() != '/' &&
                       name.back() != '/';
    if (plain) return std::string(name);
    // A dot anywhere leads here, even a harmless one: "a.b/c" comes back unchanged, while "./a/b"
    // becomes "a/b".
    return fs::path(std::string(name)).lexically_normal().generic_string();
}

fs::path DefaultDataDirectory(std::string_view appName) {
    const std::string name(appName);
    // The name becomes a single folder, so a slash is refused here although content names may hold
    // one.
    if (name.empty() || !RefusalReason(name).empty() || name.find('/') != std::string::npos) {
        Log::Warning(
            "CONTENT: the application has no usable name for its user data folder; "
            "user data goes to ./user-data");
        return fs::path("user-data");
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty value is not absolute either, so it falls through to HOME.
    if (xdg != nullptr && fs::path(xdg).is_absolute()) return fs::path(xdg) / name;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / name;
    Log::Warning("CONTENT: neither XDG_DATA_HOME nor HOME is set; user data goes to ./" + name +
                 "-data");
    return fs::path(name + "-data");
}

}  // namespace sky
