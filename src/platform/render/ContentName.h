#pragma once

#include <string_view>

namespace sky {

/// Whether a content name (a path below a content folder, without extension) stays below
/// that folder: not empty, not absolute, no "..", no backslash or drive colon. Names come
/// from authored content, so they are checked before they become file paths.
bool IsSafeContentName(std::string_view name);

}  // namespace sky
