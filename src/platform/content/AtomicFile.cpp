#include "platform/content/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/content/WallClock.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define SKY_HAS_FSYNC 1
#endif

namespace sky {

namespace fs = std::filesystem;

namespace {
std::string SystemError() { return std::strerror(errno); }

#ifdef SKY_HAS_FSYNC
/// Makes the rename itself durable: the folder's entry list is flushed too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif

/// Symbolic links followed before a chain counts as a loop (as the kernel's own limit).
constexpr int kMaxLinkHops = 40;

/// Where a chain of symbolic links at `file` ends (`file` itself when it is no link), so that
/// replacing the file writes through to what the player linked instead of over the link.
fs::path LinkTarget(fs::path file) {
    std::error_code code;
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(file, code); ++hop) {
        const fs::path target = fs::read_symlink(file, code);
        if (code) break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

fs::path FreeAsideName(const fs::path& file, std::string_view tag) {
    const std::string base = file.string() + "." + std::string(tag) + "-" +
                             FormatWallClock("%Y%m%d-%H%M%S", ClockZone::Local);
    fs::path candidate = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(candidate, ignored); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

/// Puts the file at the end of `path`'s links under a free aside name next to itself with
/// `put(from, to, code)`: the new path, or empty with `error` set.
template <class Put>
fs::path PutAside(const fs::path& path, std::string_view tag, std::string& error, Put put) {
    const fs::path file = LinkTarget(path);
    const fs::path aside = FreeAsideName(file, tag);
    std::error_code code;
    put(file, aside, code);
    if (code) {
        error = code.message();
        return {};
    }
    return aside;
}
}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view text, std::string& error) {
    const fs::path file = LinkTarget(path);
    std::error_code code;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), code);
    if (code) {
        error = "cannot create " + file.parent_path().string() + ": " + code.message();
        return false;
    }
    const fs::path temporary = file.string() + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        error = "cannot write " + temporary.string() + ": " + SystemError();
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    written = std::fflush(out) == 0 && written;
#ifdef SKY_HAS_FSYNC
    written = ::fsync(::fileno(out)) == 0 && written;
#endif
    if (!written) error = "cannot write " + temporary.string() + ": " + SystemError();
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = "cannot write " + temporary.string() + ": " + SystemError();
    }
    if (!written) {
        fs::remove(temporary, code);
        return false;
    }
    fs::rename(temporary, file, code);
    if (code) {
        error = "cannot replace " + file.string() + ": " + code.message();
        fs::remove(temporary, code);
        return false;
    }
#ifdef SKY_HAS_FSYNC
    SyncFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
#endif
    return true;
}

fs::path MoveAside(const fs::path& path, std::string_view tag, std::string& error) {
    return PutAside(path, tag, error,
                    [](const fs::path& from, const fs::path& to, std::error_code& code) {
                        fs::rename(from, to, code);
                    });
}

fs::path CopyAside(const fs::path& path, std::string_view tag, std::string& error) {
    return PutAside(path, tag, error,
                    [](const fs::path& from, const fs::path& to, std::error_code& code) {
                        fs::copy_file(from, to, code);
                    });
}

}  // namespace sky
