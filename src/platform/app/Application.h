#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/core/EngineModule.h"

struct SDL_Window;

namespace sky {

class Application;
class Engine;
class RenderModule;
class SdlEventSink;
class Window;

/// What a module factory gets while the application starts.
struct AppContext {
    const AppOptions& options;
    Engine& engine;
    Application& application;
};

/// Makes one engine module (input, audio, physics, content...) once the engine and the
/// window exist. May return nullptr to add nothing.
using ModuleFactory = std::function<std::unique_ptr<EngineModule>(AppContext&)>;

/// Owns the run: the window and GL context (or none), the engine and its modules, and the
/// frame loop with its pacing. Window mode uses measured frame times (vsync, and
/// Time::SetTargetFrameRate when set); offscreen and headless modes use a fixed delta.
/// The render module is added after the factories' modules, so it draws last.
class Application {
  public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Adds a module factory; modules are made in Run, in the order added, which is the order
    /// the frame calls them in. Call before Run.
    void AddModule(ModuleFactory factory);
    /// Sends every pumped SDL event to `sink`, which must stay alive until Run returns or it
    /// is removed.
    void AddEventSink(SdlEventSink& sink);
    void RemoveEventSink(SdlEventSink& sink);

    /// Starts everything, calls `setup` once (load the first scene), runs frames until the
    /// frame limit or a quit, writes the screenshot if asked, and shuts down. Returns the
    /// process exit status: 0, or 1 when the screenshot could not be written. Set-up failures
    /// end the process through FatalError. In the browser the page drives the frames: Run
    /// never returns and the application must outlive the page.
    int Run(const std::function<void(Engine&)>& setup);

    const AppOptions& options() const { return _options; }
    /// The SDL window while Run runs in window or offscreen mode; nullptr headless.
    SDL_Window* sdlWindow() const;

  private:
    /// Times of the frame loop, in performance-counter ticks.
    struct Pacing {
        uint64_t last = 0;
        uint64_t deadline = 0;
        int frame = 0;
    };

    void Start(const std::function<void(Engine&)>& setup);
    /// False once the player closed the window.
    bool PumpEvents(Engine& engine);
    /// Runs one frame; false when the run is over and no frame was run.
    bool Step();
    /// Writes the screenshot, shuts the engine down and closes the window; the exit status.
    int Finish();

    AppOptions _options;
    std::vector<ModuleFactory> _factories;
    std::vector<SdlEventSink*> _sinks;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Engine> _engine;
    RenderModule* _renderer = nullptr;
    Pacing _pacing;
};

}  // namespace sky
