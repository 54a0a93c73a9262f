/*
 * Converts between the bytes of a WAV file and interleaved float samples. Decoding walks the
 * chunks in file order: a "fmt " chunk fills a Format that must pass ValidFormat, and the first
 * "data" chunk after it goes through DecodeSample sample by sample, which ends the walk. The
 * output is written only once that data chunk is reached, so a failed decode leaves it as it was.
 * Encoding goes the other way, with one fixed 44-byte header and 16-bit samples.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sky {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// Says that the real tag sits further on in the fmt chunk; Decode looks it up before ValidFormat
// runs.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built from single bytes, so neither the host's byte order nor the alignment of p matters.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | static_cast<uint16_t>(p[1]) << 8);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// Reads one sample and scales integers by the size of their range. It relies on ValidFormat having
// passed, and p must have bitsPerSample / 8 readable bytes.
float DecodeSample(const uint8_t* p, const Format& format) {
    const bool isFloat = format.tag == kFormatFloat;
    switch (format.bitsPerSample) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16);
            // Extends the sign by hand, as bit 23 is the sign bit: 0xFFFFFF is 16777215 and
            // becomes -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        case 32: {
            const uint32_t bits = ReadU32(p);
            if (isFloat) {
                float f = 0.0f;
                std::memcpy(&f, &bits, sizeof f);
                // Infinity and NaN become silence, since they would spread through later sums.
                return std::isfinite(f) ? f : 0.0f;
            }
            return static_cast<float>(static_cast<double>(static_cast<int32_t>(bits)) /
                                      2147483648.0);
        }
        case 64: {
            const uint64_t bits =
                static_cast<uint64_t>(ReadU32(p)) | static_cast<uint64_t>(ReadU32(p + 4)) << 32;
            double d = 0.0;
            std::memcpy(&d, &bits, sizeof d);
            return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
        }
        default:
            return 0.0f;
    }
}

// Besides refusing what DecodeSample cannot read, this guarantees at least one channel and one
// byte per sample, so the frame size Decode divides by is not zero.
bool ValidFormat(const Format& f, std::string& error) {
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = "unsupported sample format " + std::to_string(f.tag);
        return false;
    }
    const bool pcmBits = f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 ||
                         f.bitsPerSample == 32;
    const bool floatBits = f.bitsPerSample == 32 || f.bitsPerSample == 64;
    if ((f.tag == kFormatPcm && !pcmBits) || (f.tag == kFormatFloat && !floatBits)) {
        error = "unsupported bits per sample " + std::to_string(f.bitsPerSample);
        return false;
    }
    if (f.channels < 1 || f.channels > 8) {
        error = "unsupported channel count " + std::to_string(f.channels);
        return false;
    }
    if (f.sampleRate < 1000 || f.sampleRate > 384000) {
        error = "unsupported sample rate " + std::to_string(f.sampleRate);
        return false;
    }
    return true;
}

void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void AppendU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void AppendTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WavFile::Decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint64_t size = ReadU32(chunk + 4);
        const size_t bodyAt = at + 8;
        const size_t available = bytes.size() - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "broken fmt chunk";
                return false;
            }
            const uint8_t* body = chunk + 8;
            format.tag = ReadU16(body);
            format.channels = ReadU16(body + 2);
            // Capped so that the cast to int stays positive; the cap is far above 384000, so
            // ValidFormat still refuses such a rate.
            format.sampleRate = static_cast<int>(std::min<uint32_t>(ReadU32(body + 4), 1u << 30));
            format.bitsPerSample = ReadU16(body + 14);
            // The two bytes at offset 24 need a body of 26. A shorter chunk keeps the extensible
            // tag and is refused.
            if (format.tag == kFormatExtensible && size >= 26) format.tag = ReadU16(body + 24);
            if (!ValidFormat(format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before fmt chunk";
                return false;
            }
            // Writers that stream often leave the size unset; take what is there.
            const size_t dataBytes = static_cast<size_t>(std::min<uint64_t>(size, available));
            const size_t bytesPerSample = static_cast<size_t>(format.bitsPerSample / 8);
            const size_t frameBytes = bytesPerSample * static_cast<size_t>(format.channels);
            // A trailing part of a frame is dropped: 1003 bytes of 16-bit stereo make 250 frames.
            const size_t frames = dataBytes / frameBytes;
            const int outChannels = std::min(format.channels, 2);
            out.sampleRate = format.sampleRate;
            out.channels = outChannels;
            // Zeroed because the loop adds: with six channels, 0, 2 and 4 sum into left and 1, 3
            // and 5 into right.
            out.samples.assign(frames * static_cast<size_t>(outChannels), 0.0f);
            const uint8_t* data = chunk + 8;
            for (size_t f = 0; f < frames; ++f) {
                const uint8_t* frame = data + f * frameBytes;
                for (int c = 0; c < format.channels; ++c) {
                    const float s =
                        DecodeSample(frame + static_cast<size_t>(c) * bytesPerSample, format);
                    // Channels beyond stereo fold into left/right alternately.
                    out.samples[f * static_cast<size_t>(outChannels) +
                                static_cast<size_t>(c % outChannels)] += s;
                }
            }
            return true;
        }
        // Chunk bodies are padded to an even length: 5 bytes at 28 put the next header at 34.
        at = bodyAt + static_cast<size_t>(size) + (size & 1u);
        if (size > available) break;
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return false;
}

std::vector<uint8_t> WavFile::Encode(const PcmData& pcm) {
    const uint32_t channels = static_cast<uint32_t>(std::max(1, pcm.channels));
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    AppendTag(out, "RIFF");
    // Counts what follows this field: 4 bytes of "WAVE", 24 of fmt chunk, 8 of data header, then
    // the samples.
    AppendU32(out, 36 + dataBytes);
    AppendTag(out, "WAVE");
    AppendTag(out, "fmt ");
    AppendU32(out, 16);
    AppendU16(out, kFormatPcm);
    AppendU16(out, static_cast<uint16_t>(channels));
    AppendU32(out, static_cast<uint32_t>(pcm.sampleRate));
    AppendU32(out, static_cast<uint32_t>(pcm.sampleRate) * channels * 2);
    AppendU16(out, static_cast<uint16_t>(channels * 2));
    AppendU16(out, 16);
    AppendTag(out, "data");
    AppendU32(out, dataBytes);
    for (float s : pcm.samples) {
        // NaN must go before the rounding, as clamp lets it through. Scaling by 32767 keeps 1.0
        // inside int16_t, where 32768 would not fit.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        AppendU16(out,
                  static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

}  // namespace sky
