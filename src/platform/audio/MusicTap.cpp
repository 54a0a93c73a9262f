#include "platform/audio/MusicTap.h"

#include <array>

#include "platform/audio/Mixer.h"

namespace sky {

namespace {
static_assert(Mixer::kSampleRate == 2 * MusicTap::kSampleRate);
// Two seconds: the main thread may stall for a while (a load) without losing music.
constexpr size_t kCapacity = 2 * MusicTap::kSampleRate;
constexpr int kBlock = 256;
}  // namespace

MusicTap::MusicTap() : _ring(kCapacity) {}

bool MusicTap::Open() {
    bool expected = false;
    return _open.compare_exchange_strong(expected, true, std::memory_order_acq_rel);
}

void MusicTap::Close() {
    _open.store(false, std::memory_order_release);
    _ring.Clear();
}

void MusicTap::Write(const float* stereo, int frames) {
    std::array<float, kBlock> block{};
    size_t made = 0;
    for (int i = 0; i < frames; ++i) {
        // Averaging pairs of mono samples halves the rate and cuts what would alias.
        const float mono = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
        if (!_hasCarry) {
            _carry = mono;
            _hasCarry = true;
            continue;
        }
        block[made++] = 0.5f * (_carry + mono);
        _hasCarry = false;
        if (made == block.size()) {
            _ring.Write(block.data(), made);
            made = 0;
        }
    }
    if (made > 0) _ring.Write(block.data(), made);
}

}  // namespace sky
