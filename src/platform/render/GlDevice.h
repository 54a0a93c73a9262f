#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/render/RenderDevice.h"

namespace sky {

/// The OpenGL ES 2.0 backend (GLSL ES 1.00, so it runs on phones). Everything draws straight
/// into the window's framebuffer; a full-screen pass whose shader reads `_MainTex` copies the
/// picture into a texture and replaces it; one that does not is blended over the picture
/// (premultiplied alpha), which saves the copy. EndFrame calls `present`. Needs a current
/// GL ES 2 context for its whole life (made by the application).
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
    void UpdateTexture(TextureId texture, int x, int y, int width, int height,
                       const uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    ShaderId CreateFullScreenShader(std::string_view fragmentSource, std::string_view vertexSource,
                                    std::string& error) override;
    void DestroyShader(ShaderId shader) override;

    /// What the driver says of a full-screen pass's sources, step by step; each message is
    /// empty where that step worked.
    struct ShaderReport {
        std::string vertex;
        std::string fragment;
        std::string link;  // tried only when both stages compile
    };
    /// Compiles and links a pass as CreateFullScreenShader would (an empty `vertexSource` is
    /// the built-in stage; an empty `fragmentSource` checks the vertex stage alone), keeping
    /// nothing. Needs a current GL ES 2 context, not a device.
    static ShaderReport CheckFullScreenShader(std::string_view fragmentSource,
                                              std::string_view vertexSource);
    void BeginFrame(int width, int height) override;
    void Clear(const Color& color) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                       Fill fill, TextureId texture) override;
    void RunFullScreenPass(ShaderId shader, std::span<const ShaderParam> params) override;
    void EndFrame() override;
    /// Off by default: the read-back stalls the GPU.
    void SetKeepFrames(bool keep) override { _keepFrames = keep; }
    bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
    /// Blocks until everything asked of the GPU so far is drawn (glFinish): for timing.
    void Finish();

  private:
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        /// A pass that never reads the picture is blended over it instead of replacing it.
        bool readsPicture = true;
    };

    void DrawFullScreen(const Program& program);
    void UploadPassGrid();
    void CopyPictureToPassSource();
    void SetPassUniforms(Program& program, std::span<const ShaderParam> params);
    int Uniform(Program& program, const std::string& name);
    void UseSpriteState(Fill fill);
    void Upload(std::span<const Vertex> vertices, std::span<const uint16_t> indices);

    std::function<void()> _present;
    Program _flat;
    Program _solid;
    Program _textured;
    std::unordered_map<ShaderId, Program> _passes;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    // Passes draw a grid, not one quad, so that a vertex stage can carry smooth gradients.
    static constexpr int kPassGridColumns = 16;
    static constexpr int kPassGridRows = 32;
    unsigned _gridBuffer = 0;
    unsigned _gridIndexBuffer = 0;
    unsigned _passSource = 0;     // the picture a pass reads, made on the first pass
    std::vector<uint8_t> _frame;  // the last frame, bottom row first, when kept
    int _width = 0;
    int _height = 0;
    bool _spriteStateBound = false;  // blending and vertex layout set
    Program* _boundSprite = nullptr;
    bool _keepFrames = false;
};

}  // namespace sky
