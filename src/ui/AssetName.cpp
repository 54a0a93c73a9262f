/*
 * Cuts an asset's name to what follows its last slash; without a slash it stays whole.
 */
#include "ui/AssetName.h"

#include "platform/core/DataAsset.h"

namespace skystack {

std::string AssetName(const sky::DataAsset& asset) {
    const size_t slash = asset.assetName.find_last_of('/');
    return slash == std::string::npos ? asset.assetName : asset.assetName.substr(slash + 1);
}

}  // namespace skystack
