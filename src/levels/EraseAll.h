#pragma once

#include <string>
#include <string_view>

namespace skystack {

/// Removes every occurrence of `piece` from `text` (nothing for an empty piece).
inline void EraseAll(std::string& text, std::string_view piece) {
    if (piece.empty()) return;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
        text.erase(at, piece.size());
    }
}

}  // namespace skystack
