#pragma once

#include <cstdint>

namespace sky {

/// A counter shared by renderers and sorting groups: the creation order that breaks the last
/// tie of the draw order. Main thread only.
uint64_t NextDrawSequence();

}  // namespace sky
