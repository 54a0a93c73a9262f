#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/ScriptedInput.h"

namespace sky {

/// A run's input as a text file: a header line, then one JSON line per frame,
/// {"frame":12,"dt":0.0166667,"events":[{"type":"KeyDown","key":"Space"}]}. Frames count from
/// the first frame the recording module polled; "events" is left out when there are none.
class InputRecording {
  public:
    /// The first line of every recording.
    static constexpr const char* kHeader = R"({"recording":"skystack-input","version":1})";
    /// Frames a replay may reach: about 19 hours at 60 frames a second.
    static constexpr uint64_t kMaxFrames = uint64_t{1} << 22;
    /// Events a recording may hold: far more than hours of play make, few enough to keep
    /// a hostile file from filling memory.
    static constexpr size_t kMaxEvents = size_t{1} << 20;

    /// Reads a recording back as a script that replays it (events and frame deltas). Nullptr,
    /// after an error, when the file cannot be read or is not a recording; a malformed line
    /// is skipped with a warning that names the line (the first few are named, the rest
    /// counted).
    static std::unique_ptr<ScriptedInput> Load(const std::filesystem::path& path);
    /// Load for a recording's text; messages name `displayName`.
    static std::unique_ptr<ScriptedInput> Read(std::string_view text,
                                               const std::string& displayName);
};

/// Writes frames to a recording as they happen; each line is flushed, so a run that dies
/// keeps its input up to the last frame.
class InputRecorder {
  public:
    /// Starts a new recording at `path` (replacing the file). False, after an error, when the
    /// file cannot be written.
    bool Open(const std::filesystem::path& path);
    bool isOpen() const { return _out.is_open(); }
    /// Appends one frame. Does nothing when not open.
    void WriteFrame(uint64_t frame, float deltaSeconds, const std::vector<InputEvent>& events);
    void Close() { _out.close(); }

  private:
    std::ofstream _out;
    std::filesystem::path _path;
};

}  // namespace sky
