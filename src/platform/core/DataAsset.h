#pragma once

#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace sky {

/// A named record loaded from content/data. Shared by everything that refers to it and alive
/// for the whole run; never cloned.
class DataAsset : public Object {
  public:
    /// The name content refers to it by (its file's path below content/data, no extension).
    std::string assetName;
};

}  // namespace sky
