#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/app/SdlEventSink.h"
#include "platform/input/InputSource.h"

namespace sky {

class Application;
class InputModule;
struct AppContext;

/// Input from the application's SDL events: it receives every pumped event and the input
/// module collects them at the start of the next frame. Converts window points to screen
/// pixels with the origin at the bottom-left (Screen's size and pixels per point), gives
/// fingers small ids, ignores the mouse events SDL makes up for touches (fingers drive the
/// pointer themselves), and when the window loses focus or the app goes to the background lets
/// everything go and reports the loss (InputEvent::FocusLost).
class SdlInputSource : public InputSource, public SdlEventSink {
  public:
    /// Listens to `application`'s events until destroyed; the application must outlive it.
    explicit SdlInputSource(Application& application);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    /// An InputModule fed by the application's SDL events: the module factory for live play.
    static std::unique_ptr<InputModule> MakeModule(AppContext& context);

    void OnSdlEvent(const SDL_Event& event) override;
    void Poll(uint64_t frame, std::vector<InputEvent>& events) override;

  private:
    int FingerIdFor(int64_t touchId, int64_t fingerId);
    void LetGo();

    Application& _application;
    std::vector<InputEvent> _pending;
    std::map<std::pair<int64_t, int64_t>, int> _fingerIds;
};

}  // namespace sky
