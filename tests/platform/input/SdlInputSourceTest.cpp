/*
 * Hands SDL window and application events to an SdlInputSource and checks that losing the focus
 * gives one ReleaseAll followed by one FocusLost at the next Poll, while coming back gives
 * nothing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Application.h"
#include "platform/input/SdlInputSource.h"

namespace sky {
namespace {

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event AppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(SdlInputSourceTest, LosingTheFocusOrGoingToTheBackgroundIsReportedOnce) {
    struct Case {
        const char* label;
        SDL_Event event;
        bool lost;
    };
    const Case cases[] = {
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), true},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {"to the background", AppEvent(SDL_APP_WILLENTERBACKGROUND), true},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"back to the foreground", AppEvent(SDL_APP_DIDENTERFOREGROUND), false},
    };
    AppOptions options;
    options.mode = AppOptions::Mode::Headless;
    Application application(options);
    SdlInputSource source(application);
    // The cases share one source, so Poll must hand over its events and forget them. Anything left
    // from "focus lost" would appear a second time under "hidden", and the exact comparison would
    // fail.
    for (const Case& c : cases) {
        source.OnSdlEvent(c.event);
        std::vector<InputEvent> events;
        source.Poll(0, events);
        const std::vector<InputEvent> expected =
            c.lost ? std::vector<InputEvent>{InputEvent::ReleaseAll(), InputEvent::FocusLost()}
                   : std::vector<InputEvent>{};
        EXPECT_EQ(events, expected) << c.label;
    }
}

}  // namespace
}  // namespace sky
