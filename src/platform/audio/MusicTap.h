#pragma once

#include <atomic>
#include <cstddef>

#include "platform/audio/SampleRing.h"

namespace sky {

/// A copy of the music bus as it is mixed, for analysis on the main thread: mono, at half the
/// mixer's rate, before the music and master volumes (so muting leaves it whole). Off until
/// someone opens it, so nobody pays for it otherwise.
///
/// Threads: Open, Close and Read are for one reader on the main thread; Write is for the
/// mixer's puller. Nothing blocks.
class MusicTap {
  public:
    /// Samples per second of what Read returns.
    static constexpr int kSampleRate = 24000;

    MusicTap();

    /// Starts copying; false when another reader has it open already.
    bool Open();
    /// Stops copying and forgets what was not read.
    void Close();
    bool isOpen() const { return _open.load(std::memory_order_acquire); }

    /// Reader: moves up to `max` samples into `out`; returns how many.
    size_t Read(float* out, size_t max) { return _ring.Read(out, max); }
    /// Samples the reader was too slow to take, since the tap was made.
    size_t dropped() const { return _ring.dropped(); }

    /// Puller: adds `frames` interleaved stereo frames at the mixer's rate.
    void Write(const float* stereo, int frames);

  private:
    SampleRing _ring;
    std::atomic<bool> _open{false};
    // The puller's half-made sample when a block has an odd number of frames.
    float _carry = 0.0f;
    bool _hasCarry = false;
};

}  // namespace sky
