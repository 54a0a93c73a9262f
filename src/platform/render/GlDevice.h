#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/render/RenderDevice.h"

namespace sky {

/// The OpenGL ES 2.0 backend (GLSL ES 1.00, so it runs on phones). Cameras draw into an
/// off-screen picture; passes ping-pong between two such pictures; EndFrame copies the
/// picture to the window's framebuffer and calls `present`. Needs a current GL ES 2 context
/// for its whole life (made by the application).
class GlDevice : public RenderDevice {
public:
    /// `present` shows the default framebuffer (swaps the window's buffers).
    explicit GlDevice(std::function<void()> present);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// False (with `error` set) when the built-in shaders or buffers could not be made.
    bool Initialise(std::string& error);
    /// The driver's own name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    static std::string DriverName();

    TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) override;
    void UpdateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    ShaderId CreateFullScreenShader(std::string_view fragmentSource, std::string& error) override;
    void DestroyShader(ShaderId shader) override;
    void BeginFrame(int width, int height) override;
    void Clear(const Color& color) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                       TextureId texture) override;
    void RunFullScreenPass(ShaderId shader, std::span<const ShaderParam> params) override;
    void EndFrame() override;
    bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;

private:
    struct Target {
        unsigned texture = 0;
        unsigned framebuffer = 0;
    };
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
    };

    void ResizeTargets(int width, int height);
    void ReleaseTargets();
    void DrawFullScreen(unsigned program, unsigned sourceTexture);
    int Uniform(Program& program, const std::string& name);
    void UseSpriteState();

    std::function<void()> _present;
    Program _sprite;
    Program _copy;
    std::unordered_map<ShaderId, Program> _passes;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _quadBuffer = 0;
    Target _targets[2];
    int _current = 0;  // the target holding the picture
    int _width = 0;
    int _height = 0;
    bool _spriteStateBound = false;
    bool _hasFrame = false;
};

}  // namespace sky
