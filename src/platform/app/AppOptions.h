#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sky {

/// How the application runs; filled from the command line by main.
struct AppOptions {
    enum class Mode {
        Window,     // an SDL window with GL ES 2; real-time frames
        Offscreen,  // SDL's offscreen video driver: real GL, no display; fixed frames
        Headless,   // no window, nothing drawn; fixed frames as fast as possible
    };

    Mode mode = Mode::Window;
    /// Ends the run after this many frames; -1 runs until the game or the player quits.
    int frames = -1;
    /// Where the last rendered frame is written as PNG at the end; empty for none.
    std::filesystem::path screenshot;
    /// Window size in points (offscreen: in pixels).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Waits for the display's refresh before showing a frame (window mode).
    bool vsync = true;
    /// The product's name as players read it: the window's title, "<title> cannot start".
    std::string title;
    /// The product's name for folders: the default user data folder is named after it.
    std::string appName;
    /// Frame delta of offscreen and headless runs, seconds.
    float fixedFrameDelta = 1.0f / 60.0f;
    /// When set, the delta a run must use for its frame N (counted from 0), if it has one:
    /// how a replay repeats the frame times it was recorded with, in any mode.
    std::function<std::optional<float>(uint64_t frame)> recordedFrameDelta;
    /// The content folder (scenes, textures, shaders, sounds).
    std::filesystem::path contentRoot = SKYSTACK_CONTENT_DIR;
    /// Logs where the time to the first frame went (StartupTimes).
    bool verbose = false;
    /// The user data folder (preferences, analytics); empty for the platform's default.
    std::filesystem::path dataDirectory;
};

}  // namespace sky
