#pragma once

#include <cassert>
#include <cstdint>
#include <deque>
#include <map>

namespace sky {

/// The deltas of recent frames, kept while components sleep through their late-frame hooks:
/// one that wakes takes in every frame it slept through with the very operations its hook
/// would have made, so sleeping changes no bit of its state. Frames are counted as
/// Engine::LateFrameHooksPassed counts them. One per engine.
class SleptFrames {
  public:
    SleptFrames();
    SleptFrames(const SleptFrames&) = delete;
    SleptFrames& operator=(const SleptFrames&) = delete;

    /// The running engine's.
    static SleptFrames& Current();

    /// A sleeper that has taken in the frames through `frame`: the deltas of later frames are
    /// kept for it until it leaves.
    void Join(uint64_t frame);
    /// It has taken in the frames through `frame` and needs no more of them.
    void Leave(uint64_t frame);
    /// Calls `take(deltaTime)` for each frame after `after`, through `through`, in order.
    template <class Take>
    void Replay(uint64_t after, uint64_t through, Take&& take) const {
        assert(after + 1 >= _first && through < _first + _deltas.size());
        for (uint64_t frame = after + 1; frame <= through; ++frame) take(_deltas[frame - _first]);
    }

  private:
    void Record(float deltaTime, uint64_t frame);

    std::deque<float> _deltas;  // of the frames _first, _first + 1, ...
    uint64_t _first = 0;
    std::map<uint64_t, int> _sleepers;  // how many have taken in the frames through each frame
};

}  // namespace sky
