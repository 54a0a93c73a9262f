#pragma once

namespace sky {

/// Puts every engine component and data-asset type in the type registry, so content can name
/// them. Call once at start-up, before loading content; calling again changes nothing.
void RegisterEngineTypes();

}  // namespace sky
