#pragma once

namespace skystack {

/// Puts every game component and data-asset type in the type registry, so content can name
/// them. Call once at start-up (after sky::RegisterEngineTypes()); calling again changes
/// nothing. A new type is added to the list in GameTypes.cpp.
void RegisterGameTypes();

}  // namespace skystack
