/*
 * Checks a content name as text, without touching the disk.
 */
#include "platform/render/ContentName.h"

#include <filesystem>

namespace sky {

bool IsSafeContentName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return false;
    }
    // Compares whole path parts: "a/../b" is refused, "a..b" is accepted.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace sky
