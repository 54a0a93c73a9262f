#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sky {

/// Decoded PCM audio: interleaved float samples in -1..1.
struct PcmData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

/// RIFF/WAVE reading and writing. Reads PCM 8/16/24/32-bit and IEEE float 32/64-bit, mono or
/// stereo (more channels are folded to stereo). Every size in the file is checked against the
/// bytes actually there.
class WavFile {
  public:
    /// Decodes `bytes`; on failure returns false and says why in `error`.
    static bool Decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error);
    /// Encodes as 16-bit PCM (what every player reads); samples are clamped to -1..1.
    static std::vector<uint8_t> Encode(const PcmData& pcm);
};

}  // namespace sky
