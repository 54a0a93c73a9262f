#pragma once

#include <cstddef>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/JsonFile.h"

namespace sky {

/// Starts reading and parsing a JSON file (see ReadJsonFile) on a worker thread. Where the
/// build has no threads (the browser), the read waits and runs on the main thread at the
/// first `IsReadReady` poll that finds it.
std::future<ParsedJson> ReadJsonFileInBackground(std::filesystem::path file,
                                                 std::string displayName, bool allowComments);

/// True when `get()` on the read returns without waiting for a worker.
bool IsReadReady(const std::future<ParsedJson>& read);

/// What a background load gives its caller to poll once per frame.
class BackgroundRequest {
  public:
    /// True once the load has ended, with or without a result.
    bool isDone() const { return _done; }

  protected:
    template <class Request>
    friend class BackgroundReads;
    bool _done = false;
};

/// Content files being read in the background for requests of type `Request` (a
/// BackgroundRequest). Their results are made on the main thread in the order the reads were
/// started, so they arrive predictably. Main thread only.
template <class Request>
class BackgroundReads {
  public:
    BackgroundReads() = default;
    /// Waits for the reads still running; their requests end done, with no result, because
    /// they may outlive the reader in their holders' hands.
    ~BackgroundReads() {
        for (Pending& pending : _pending) {
            if (pending.read.valid()) pending.read.wait();
            pending.request->_done = true;
        }
    }
    BackgroundReads(const BackgroundReads&) = delete;
    BackgroundReads& operator=(const BackgroundReads&) = delete;

    /// Starts reading the content file `file` (comments allowed) for `request`.
    void Start(std::shared_ptr<Request> request, const std::filesystem::path& file,
               std::string displayName) {
        _pending.push_back(
            {std::move(request), ReadJsonFileInBackground(file, std::move(displayName), true)});
    }

    /// Calls `finish(request, parsed)` for each read that has ended, in the order they were
    /// started, up to the first one still running; each request is done once its call returns.
    /// `finish` may start new reads.
    template <class Finish>
    void FinishReady(Finish&& finish) {
        size_t finished = 0;
        for (; finished < _pending.size(); ++finished) {
            if (!IsReadReady(_pending[finished].read)) break;
            const ParsedJson parsed = _pending[finished].read.get();
            const std::shared_ptr<Request> request = _pending[finished].request;
            finish(*request, parsed);
            request->_done = true;
        }
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(finished));
    }

    /// Reads not yet finished.
    size_t size() const { return _pending.size(); }

  private:
    struct Pending {
        std::shared_ptr<Request> request;
        std::future<ParsedJson> read;
    };
    std::vector<Pending> _pending;
};

}  // namespace sky
