#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace sky::test {

/// A render device that draws nothing and remembers what it was asked: lets a RenderModule
/// walk its cameras and renderers headless.
class CountingRenderDevice : public RenderDevice {
  public:
    /// What the device saw; owned by the test, so it can be read after the module is gone.
    struct Counts {
        int frames = 0;
        int lastWidth = 0;
        int lastHeight = 0;
        int textureUpdates = 0;
    };

    explicit CountingRenderDevice(Counts& counts) : _counts(counts) {}

    TextureId CreateTexture(int, int, const uint8_t*, bool) override { return ++_lastId; }
    void UpdateTexture(TextureId, int, int, int, int, const uint8_t*) override {
        ++_counts.textureUpdates;
    }
    void DestroyTexture(TextureId) override {}
    ShaderId CreateFullScreenShader(std::string_view, std::string_view, std::string&) override {
        return ++_lastId;
    }
    void DestroyShader(ShaderId) override {}
    void BeginFrame(int width, int height) override {
        ++_counts.frames;
        _counts.lastWidth = width;
        _counts.lastHeight = height;
    }
    void Clear(const Color&) override {}
    void DrawTriangles(std::span<const Vertex>, std::span<const uint16_t>, Fill,
                       TextureId) override {}
    void RunFullScreenPass(ShaderId, std::span<const ShaderParam>) override {}
    void EndFrame() override {}
    void SetKeepFrames(bool) override {}
    bool ReadLastFrame(std::vector<uint8_t>&, int&, int&) override { return false; }

  private:
    Counts& _counts;
    uint32_t _lastId = 0;
};

}  // namespace sky::test
