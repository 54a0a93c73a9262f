#pragma once

#include <filesystem>
#include <future>
#include <string>

#include "platform/content/JsonFile.h"

namespace sky {

/// Starts reading and parsing a JSON file (see ReadJsonFile) on a worker thread. Where the
/// build has no threads (the browser), the read waits and runs on the main thread at the
/// first `IsReadReady` poll that finds it.
std::future<ParsedJson> ReadJsonFileInBackground(std::filesystem::path file,
                                                 std::string displayName, bool allowComments);

/// True when `get()` on the read returns without waiting for a worker.
bool IsReadReady(const std::future<ParsedJson>& read);

}  // namespace sky
