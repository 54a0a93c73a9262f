/*
 * Starts the engine, steps it frame by frame and shuts it down. Run calls Start once, then Step
 * until it returns false, then Finish; in the browser a callback makes the later calls. Start
 * fills the engine, window and renderer pointers and the pacing that Step relies on. Each Step
 * pumps events, picks a delta, runs one engine frame and, outside the browser, waits if a target
 * rate is set. A headless run has no window, so Step skips the event pump there.
 */
#include "platform/app/Application.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <string>

#include "platform/app/FatalError.h"
#include "platform/app/SdlEventSink.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimes.h"
#include "platform/render/GlDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"

namespace sky {

namespace {
// Returns nullptr for a run without a window. The present callback keeps the raw window pointer,
// so the window must outlive the device.
std::unique_ptr<RenderDevice> MakeDevice(Window* window) {
    if (window == nullptr) return nullptr;
    auto device = std::make_unique<GlDevice>([window] { window->Present(); });
    std::string error;
    if (!device->Initialise(error)) {
        FatalError(
            "Your graphics driver could not run the game's shaders. Updating the "
            "graphics driver may help.",
            "the GL ES 2 renderer did not start: " + error);
    }
    Log::Info("APP: drawing with " + GlDevice::DriverName());
    return device;
}

#ifndef __EMSCRIPTEN__
/// Sleeps until `deadline` (performance-counter ticks): coarse sleep, then a short spin.
void WaitUntil(Uint64 deadline) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    while (true) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        const Uint64 remainingMs = (deadline - now) * 1000 / frequency;
        // With 10 ms left it sleeps 9 and spins through the rest, since SDL_Delay may oversleep;
        // at 2 ms or less it only spins.
        if (remainingMs > 2) SDL_Delay(static_cast<Uint32>(remainingMs - 1));
    }
}
#endif
}  // namespace

Application::Application(AppOptions options) : _options(std::move(options)) {}

Application::~Application() = default;

SDL_Window* Application::sdlWindow() const { return _window ? _window->handle() : nullptr; }

void Application::AddModule(ModuleFactory factory) { _factories.push_back(std::move(factory)); }

void Application::AddEventSink(SdlEventSink& sink) {
    if (std::find(_sinks.begin(), _sinks.end(), &sink) == _sinks.end()) _sinks.push_back(&sink);
}

void Application::RemoveEventSink(SdlEventSink& sink) { std::erase(_sinks, &sink); }

bool Application::PumpEvents(Engine& engine) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
#ifndef __EMSCRIPTEN__  // a page is left, not quit, and the browser owns full screen
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
                    _window->ToggleFullscreen();
                break;
#endif
            case SDL_WINDOWEVENT:
                _window->UpdateScreen();
                break;
            default:
                break;
        }
        // Walks a copy of the list, so a sink may add or remove sinks while it handles an event
        // without breaking this loop.
        for (SdlEventSink* sink : std::vector<SdlEventSink*>(_sinks)) sink->OnSdlEvent(event);
    }
    if (!open) engine.RequestQuit();
    return open;
}

bool Application::Step() {
    Engine& engine = *_engine;
    // A limit of 0 ends the run before any frame; a negative one never ends it here.
    if (_options.frames >= 0 && _pacing.frame >= _options.frames) return false;
    if (_window && !PumpEvents(engine)) return false;
    if (engine.quitRequested()) return false;
    const bool realTime = _options.mode == AppOptions::Mode::Window;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    float delta = _options.fixedFrameDelta;
    if (realTime) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Capped, so that a long stall does not reach the game as one huge step.
        delta = std::min(static_cast<float>(static_cast<double>(now - _pacing.last) /
                                            static_cast<double>(frequency)),
                         engine.time().maximumDeltaTime);
        _pacing.last = now;
    }
    if (_options.recordedFrameDelta) {
        // A recorded delta replaces the measured or fixed one as it is, without the cap; a frame
        // that has none keeps the delta chosen above.
        if (const std::optional<float> recorded =
                _options.recordedFrameDelta(static_cast<uint64_t>(_pacing.frame))) {
            delta = *recorded;
        }
    }
    if (_pacing.frame == 0) {
        {
            const StartupTimes::Scope timing("first frame, the rest");
            engine.Frame(delta);
        }
        StartupTimes::Finish(_options.verbose);
    } else {
        engine.Frame(delta);
    }
    ++_pacing.frame;
#ifndef __EMSCRIPTEN__  // in the browser the display's refresh paces the frames
    const int target = engine.time().targetFrameRate;
    if (realTime && target > 0) {
        const Uint64 period = frequency / static_cast<Uint64>(target);
        _pacing.deadline += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        // At a target of 60 and 1,000,000 ticks per second, a period is 16,666 ticks. Up to one
        // period late, the old schedule stands and the next waits shrink to make up for it; beyond
        // that it restarts from now.
        if (_pacing.deadline + period < now)
            _pacing.deadline = now;  // fell far behind: do not rush to catch up
        WaitUntil(_pacing.deadline);
        return true;
    }
#endif
    // Keeps the deadline at the present, so a target rate set later does not start from an old
    // one.
    _pacing.deadline = SDL_GetPerformanceCounter();
    return true;
}

void Application::Start(const std::function<void(Engine&)>& setup) {
    StartupTimes::Begin();
    const bool drawing = _options.mode != AppOptions::Mode::Headless;
    ConfigureFatalErrors(_options.title, _options.mode == AppOptions::Mode::Window);
    _engine = std::make_unique<Engine>();  // first: the window sets the engine's screen
    std::unique_ptr<RenderDevice> device;
    if (drawing) {
        const StartupTimes::Scope timing("window and GL context");
        Window::Failure failure;
        _window = Window::Open(_options, failure);
        if (!_window) FatalError(failure.playerMessage, failure.detail);
        device = MakeDevice(_window.get());
    } else {
        Screen::SetSize(_options.width, _options.height);
    }
    AppContext context{_options, *_engine, *this};
    {
        const StartupTimes::Scope timing("engine modules");
        for (const ModuleFactory& factory : _factories) {
            if (auto module = factory(context)) _engine->AddModule(std::move(module));
        }
        // The engine takes ownership of the module; _renderer is only a borrowed pointer, which
        // Finish clears before it destroys the engine.
        _renderer = _engine->AddModule(
            std::make_unique<RenderModule>(std::move(device), _options.contentRoot));
    }
    _renderer->SetKeepFrames(!_options.screenshot.empty());
    if (setup) {
        const StartupTimes::Scope timing("game set-up and content");
        setup(*_engine);
    }
    if (_options.frames < 0 && !drawing) {
        Log::Info("APP: headless run without a frame limit; it ends when the game quits");
    }
    // Taken after set-up, so loading time does not count in the first measured delta.
    _pacing.last = _pacing.deadline = SDL_GetPerformanceCounter();
}

int Application::Finish() {
    int status = 0;
    // Saving needs the renderer, so it comes before the engine quits. The engine is then destroyed
    // before the window, because the render device presents through that window.
    if (!_options.screenshot.empty() && !_renderer->SaveScreenshot(_options.screenshot)) status = 1;
    _engine->Quit();
    _renderer = nullptr;
    _engine.reset();
    _window.reset();
    return status;
}

#ifdef __EMSCRIPTEN__
int Application::Run(const std::function<void(Engine&)>& setup) {
    Start(setup);
    // Returns to the browser at once; the page then runs one frame per display refresh.
    emscripten_set_main_loop_arg(
        [](void* application) {
            auto* app = static_cast<Application*>(application);
            if (app->Step()) return;
            emscripten_cancel_main_loop();
            app->Finish();
            Log::Info("APP: the game has stopped");
        },
        this, 0, 1);
    // Not reached: the last argument, 1, makes the call above leave by throwing, so nothing after
    // it runs.
    return 0;
}
#else
int Application::Run(const std::function<void(Engine&)>& setup) {
    Start(setup);
    while (Step()) {
    }
    return Finish();
}
#endif

}  // namespace sky
