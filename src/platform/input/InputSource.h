#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/InputEvent.h"

namespace sky {

/// Where the input of a frame comes from: the window's events, a script, a replay.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Appends the events for source frame `frame` (0 is the first frame the source feeds),
    /// in the order they happened. Called once per frame by InputModule::BeginFrame.
    virtual void Poll(uint64_t frame, std::vector<InputEvent>& events) = 0;
    /// The frame delta a replay asks for at source frame `frame`; none for live sources.
    virtual std::optional<float> FrameDelta(uint64_t /*frame*/) const { return std::nullopt; }
};

}  // namespace sky
