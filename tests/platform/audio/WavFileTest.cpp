/*
 * Checks the WAV decoder and encoder against files built byte by byte in memory. Wav() assembles a
 * complete file out of Put16, Put32 and PutTag, and the tests hand it to WavFile::Decode, then
 * look at the resulting PcmData or at the error text. Decoded samples are floats with full scale
 * at 1.0, interleaved by channel. The last test feeds Encode's output back into Decode instead of
 * using Wav().
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/WavFile.h"

namespace sky {
namespace {

// Appends the low byte first, as RIFF requires, whatever the host's byte order: 0x12345678 becomes
// 78 56 34 12.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

/// A WAV file around `data`, with an extra odd-sized chunk before "data".
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint16_t bits,
                         const std::vector<uint8_t>& data, uint32_t claimedDataSize = 0) {
    // The RIFF size stays 0, so the decoding tests also require that Decode does not depend on it.
    // A nonzero claimedDataSize replaces the true size of `data` in its chunk header; 0 means the
    // true size.
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, 22050);
    Put32(b, 22050u * channels * bits / 8);
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, bits);
    // A decoder that skips 3 bytes instead of the padded 4 would look for the "data" tag one byte
    // early and miss it.
    PutTag(b, "LIST");
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    PutTag(b, "data");
    Put32(b, claimedDataSize != 0 ? claimedDataSize : static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavFileTest, DecodesEverySampleFormat) {
    struct Case {
        const char* what;
        uint16_t format, bits;
        std::vector<uint8_t> data;  // two samples: full negative-ish and half positive
    };
    float half = 0.5f;
    uint32_t halfBits = 0;
    std::memcpy(&halfBits, &half, 4);
    // Both samples are the same in each format: -1 and 0.5. In 8-bit, which is unsigned around
    // 128, 192 gives (192 - 128) / 128 = 0.5; in 16-bit, 0x4000 gives 16384 / 32768 = 0.5.
    const std::vector<Case> cases = {
        {"8-bit", 1, 8, {0, 192}},
        {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}},
        {"24-bit", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}},
        {"32-bit", 1, 32, {0, 0, 0, 0x80, 0, 0, 0, 0x40}},
        {"float",
         3,
         32,
         {0, 0, 0x80, 0xBF, static_cast<uint8_t>(halfBits), static_cast<uint8_t>(halfBits >> 8),
          static_cast<uint8_t>(halfBits >> 16), static_cast<uint8_t>(halfBits >> 24)}},
    };
    for (const Case& c : cases) {
        PcmData pcm;
        std::string error;
        ASSERT_TRUE(WavFile::Decode(Wav(c.format, 1, c.bits, c.data), pcm, error))
            << c.what << error;
        EXPECT_EQ(pcm.sampleRate, 22050) << c.what;
        ASSERT_EQ(pcm.samples.size(), 2u) << c.what;
        EXPECT_NEAR(pcm.samples[0], -1.0f, 1e-6f) << c.what;
        EXPECT_NEAR(pcm.samples[1], 0.5f, 1e-6f) << c.what;
    }
}

TEST(WavFileTest, BrokenFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> noFmt;
    PutTag(noFmt, "RIFF");
    Put32(noFmt, 4);
    PutTag(noFmt, "WAVE");
    // The claimed size would wrap a 32-bit offset: the chunk body starts at byte 20, and 20 +
    // 0xFFFFFFF0 comes out as 4, which looks like a position inside the file.
    std::vector<uint8_t> hugeChunk = noFmt;
    PutTag(hugeChunk, "fmt ");
    Put32(hugeChunk, 0xFFFFFFF0u);
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"no format", noFmt, "no fmt chunk"},
        {"chunk past the end", hugeChunk, "broken fmt chunk"},
        {"adpcm", Wav(2, 1, 4, {1, 2}), "unsupported sample format"},
        {"12-bit", Wav(1, 1, 12, {1, 2}), "unsupported bits per sample"},
        {"no channels", Wav(1, 0, 16, {1, 2}), "unsupported channel count"},
    };
    for (const Case& c : cases) {
        PcmData pcm;
        std::string error;
        EXPECT_FALSE(WavFile::Decode(c.bytes, pcm, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(WavFileTest, ADataSizeBeyondTheFileTakesWhatIsThere) {
    PcmData pcm;
    std::string error;
    // Six bytes at 4 bytes per stereo frame make one frame and a half, although the header claims
    // 1000000. The second sample, 0xC000, is -16384 / 32768 = -0.5.
    ASSERT_TRUE(WavFile::Decode(Wav(1, 2, 16, {0, 0x40, 0, 0xC0, 0, 0x40}, 1000000), pcm, error));
    EXPECT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.samples.size(), 2u);  // one whole stereo frame; the half frame is dropped
    EXPECT_NEAR(pcm.samples[1], -0.5f, 1e-6f);
}

TEST(WavFileTest, EncodeThenDecodeRoundTrips) {
    PcmData pcm;
    pcm.sampleRate = 48000;
    pcm.channels = 2;
    pcm.samples = {0.0f, 0.25f, -0.5f, 1.5f};
    PcmData back;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(WavFile::Encode(pcm), back, error)) << error;
    EXPECT_EQ(back.sampleRate, 48000);
    EXPECT_EQ(back.channels, 2);
    ASSERT_EQ(back.samples.size(), 4u);
    EXPECT_NEAR(back.samples[1], 0.25f, 1e-4f);
    EXPECT_NEAR(back.samples[3], 1.0f, 1e-4f);  // clamped
}

}  // namespace
}  // namespace sky
