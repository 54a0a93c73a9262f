#pragma once

namespace sky {

class BeatDetector;

/// One beat found in the music as it plays.
struct BeatEvent {
    /// What was heard: a beat of the overall pulse, or one drum of the kit.
    enum class Kind { Energy = 0, Kick = 1, Snare = 2, HiHat = 3 };

    Kind kind = Kind::Energy;
    /// The detector that heard it; valid for the duration of the callback.
    BeatDetector* sender = nullptr;
};

}  // namespace sky
