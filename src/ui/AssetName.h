#pragma once

#include <string>

namespace sky {
class DataAsset;
}

namespace skystack {

/// The name an asset goes by in menus and texts: its file name, without the folders it is
/// kept in below content/data ("worlds/Sky_Garden" reads "Sky_Garden").
std::string AssetName(const sky::DataAsset& asset);

}  // namespace skystack
