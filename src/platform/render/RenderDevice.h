#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Geometry.h"

namespace sky {

/// A texture made by a device; 0 is none.
using TextureId = uint32_t;
/// A full-screen shader made by a device; 0 is none.
using ShaderId = uint32_t;

/// What DrawTriangles fills its triangles with.
enum class Fill {
    Flat,     ///< the vertex colour alone: hard-edged polygons, the cheapest per pixel
    Shapes,   ///< the vertex colour cut out by each vertex's shape frame (smooth-edged boxes)
    Texture,  ///< the texture tinted by the vertex colour
};

/// A named value handed to a full-screen shader: a float, an int or a colour (vec4).
struct ShaderParam {
    enum class Kind { Float, Int, Color };
    std::string name;
    Kind kind = Kind::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    Color colorValue{};
};

/// What the render module needs of a graphics backend. The GL ES 2 backend (GlDevice) is
/// the only real one; tests may record calls instead. Every call is main-thread only and
/// comes between BeginFrame and EndFrame except texture and shader management.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    /// A texture of `width` x `height` RGBA pixels, top row first (v = 0 at the top).
    /// `smooth` picks linear filtering. Returns 0 on failure.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) = 0;
    /// Replaces a region of a texture with tightly packed RGBA rows.
    virtual void UpdateTexture(TextureId texture, int x, int y, int width, int height,
                               const uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    /// Compiles a full-screen shader (GLSL ES 1.00). `vertexSource` may be empty for the
    /// built-in stage, which only hands `uv` on; a pass's own vertex stage runs on each corner
    /// of a 16 x 32 grid over the screen (`attribute vec2 aPosition;`, clip space -1..1), the
    /// cheap place for smooth gradients. Returns 0 and fills `error` when it does not compile
    /// or link.
    virtual ShaderId CreateFullScreenShader(std::string_view fragmentSource,
                                            std::string_view vertexSource, std::string& error) = 0;
    virtual void DestroyShader(ShaderId shader) = 0;

    /// Starts a frame of `width` x `height` pixels (the picture is kept between frames).
    virtual void BeginFrame(int width, int height) = 0;
    /// Fills the picture with `color`.
    virtual void Clear(const Color& color) = 0;
    /// Draws indexed triangles with pixel positions, blended over the picture, filled as `fill`
    /// says (`texture` is used by Fill::Texture only).
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                               Fill fill, TextureId texture) = 0;
    /// Runs the whole picture so far through `shader` with `params`; the result becomes the
    /// picture.
    virtual void RunFullScreenPass(ShaderId shader, std::span<const ShaderParam> params) = 0;
    /// Shows the picture (window); keeps a copy when SetKeepFrames is on.
    virtual void EndFrame() = 0;
    /// Whether EndFrame keeps a copy of each frame for ReadLastFrame (a read-back per frame).
    virtual void SetKeepFrames(bool keep) = 0;
    /// The last frame kept, as RGBA rows, top row first. False when none was kept.
    virtual bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace sky
