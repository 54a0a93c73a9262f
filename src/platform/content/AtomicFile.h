#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

/// Replaces `file` with `text` so that a crash at any moment leaves either the old or the new
/// file whole: writes `<file>.tmp`, flushes it to disk, then renames it over `file`. Creates
/// the folder if needed. A symbolic link at `file` stays: its target is replaced, the temporary
/// made next to it. On failure returns false with a reason in `error`; `file` is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         std::string& error);

/// Renames `file` to `<file>.<tag>-YYYYMMDD-HHMMSS` (with -2, -3... if taken), so that a file we
/// cannot read is kept for the player instead of being overwritten. Through a symbolic link,
/// its target is moved (next to itself) and the link stays. Returns the new path, or empty with
/// `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view tag,
                                std::string& error);

/// Like MoveAside but keeps `file` in place and writes a copy.
std::filesystem::path CopyAside(const std::filesystem::path& file, std::string_view tag,
                                std::string& error);

}  // namespace sky
