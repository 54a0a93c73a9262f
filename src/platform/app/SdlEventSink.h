#pragma once

union SDL_Event;

namespace sky {

/// Receives every SDL event the application pumps (window and offscreen modes), before the
/// frame that follows them. The input module is one. Only engine code below src/platform
/// sees SDL events.
class SdlEventSink {
  public:
    virtual ~SdlEventSink() = default;
    /// Called on the main thread, once per event, in arrival order.
    virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace sky
