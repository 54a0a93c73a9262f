/*
 * Wraps ReadJsonFile in a future that runs on a worker thread, or lazily in get() where a browser
 * build has no threads.
 */
#include "platform/content/BackgroundRead.h"

#include <chrono>

namespace sky {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kLaunch = std::launch::deferred;
#else
constexpr std::launch kLaunch = std::launch::async;
#endif
}  // namespace

std::future<ParsedJson> ReadJsonFileInBackground(std::filesystem::path file,
                                                 std::string displayName, bool allowComments) {
    return std::async(
        kLaunch, [file = std::move(file), displayName = std::move(displayName), allowComments] {
            return ReadJsonFile(file, displayName, allowComments);
        });
}

bool IsReadReady(const std::future<ParsedJson>& read) {
    // A deferred read answers deferred, not timeout, so it counts as ready; otherwise it would be
    // polled forever.
    return read.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace sky
