#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/input/InputSource.h"

namespace sky {

/// Input from a script: events scheduled per source frame (0 is the first frame the module
/// polls after taking this source). Used by tests, the built-in player and replays. Events of
/// one frame apply in the order they were added, so a press and a release in the same frame
/// give both the down and the up in that frame. Events scheduled for a frame already polled
/// apply in the next frame polled.
class ScriptedInput : public InputSource {
  public:
    /// Schedules `event` for `frame`. Returns *this for chaining.
    ScriptedInput& At(uint64_t frame, InputEvent event);
    /// Adds `event` to the next frame to be polled (for a player that decides as it goes).
    ScriptedInput& Push(InputEvent event) { return At(_nextFrame, event); }

    // Shorthands.
    /// Presses `key` at `frame` and releases it `heldFrames` later (0: in the same frame).
    ScriptedInput& PressKey(uint64_t frame, Key key, uint64_t heldFrames = 0);
    /// Moves the pointer to `position`, presses `button` at `frame` and releases it
    /// `heldFrames` later (0: in the same frame).
    ScriptedInput& Click(uint64_t frame, Vector2 position, uint64_t heldFrames = 0, int button = 0);
    /// Finger `fingerId` touches at `from` at `frame`, moves in a straight line and lifts at
    /// `to` `heldFrames` later (0: in the same frame), one move per frame in between.
    ScriptedInput& Swipe(uint64_t frame, int fingerId, Vector2 from, Vector2 to,
                         uint64_t heldFrames = 0);

    /// Sets the frame delta a replay wants for `frame` (seconds).
    void SetFrameDelta(uint64_t frame, float seconds) { _deltas[frame] = seconds; }
    std::optional<float> FrameDelta(uint64_t frame) const override;

    void Poll(uint64_t frame, std::vector<InputEvent>& events) override;
    /// The frame the next Poll will feed.
    uint64_t nextFrame() const { return _nextFrame; }
    /// The last frame the script holds an event (not yet polled) or a frame delta for; none
    /// when it holds neither. Before the first poll, where a replay's recording ends.
    std::optional<uint64_t> LastFrame() const;

  private:
    std::map<uint64_t, std::vector<InputEvent>> _events;
    std::map<uint64_t, float> _deltas;
    uint64_t _nextFrame = 0;
};

}  // namespace sky
