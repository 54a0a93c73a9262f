/*
 * Draws triangle batches and full-screen shader passes with OpenGL ES 2, and can keep a copy of
 * the finished picture. Initialise builds three sprite programs and the shared buffers; after that
 * a frame runs from BeginFrame through any mix of clears, triangles and passes to EndFrame. Sprite
 * draws skip GL setup that is still in place, tracked by _spriteStateBound and _boundSprite. Code
 * that changes the program, buffers or attributes behind their back must reset both, as the
 * full-screen draw does. Each call needs the GL context to be current.
 */
#include "platform/render/GlDevice.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/StartupTimes.h"

namespace sky {

namespace {
/// GL keeps an error until it is read: one left by an earlier, unrelated call would be taken
/// for the failure of the call about to be checked. Bounded, as a lost context may repeat one.
void ClearPendingErrors() {
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Attribute slots of the sprite program.
constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2, kShape = 3, kRadius = 4;

// Shared by the solid and the textured program. Pixels become clip space by scaling and shifting:
// on a 1280 wide screen the scale is 2 / 1280, so x = 640 gives 0, the middle. Pixel y grows
// upwards, as clip space does.
constexpr const char* kSpriteVertex = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
attribute vec4 aShape;
attribute float aRadius;
uniform vec2 uPixelsToClip;
varying vec2 vTexCoord;
varying vec4 vColor;
varying vec4 vShape;
varying float vRadius;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    vShape = aShape;
    vRadius = aRadius;
    gl_Position = vec4(aPosition * uPixelsToClip - 1.0, 0.0, 1.0);
}
)";

// Hard-edged polygons and the background: the vertex colour alone, which software rasterisers
// (Mesa's llvmpipe) fill several times faster than a textured or cut-out pixel.
constexpr const char* kFlatVertex = R"(
attribute vec2 aPosition;
attribute vec4 aColor;
uniform vec2 uPixelsToClip;
varying vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition * uPixelsToClip - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(
precision mediump float;
varying vec4 vColor;
void main() { gl_FragColor = vColor; }
)";

// Solid shapes: vShape.xy is the pixel's place in the shape frame, vShape.zw the box's half
// extents and vRadius its corner radius, all in pixels; the signed distance to the rounded
// box gives an anti-aliased edge. No texture fetch: on software rasterisers it costs more
// than the rest of the shader.
constexpr const char* kSolidFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 vColor;
varying vec4 vShape;
varying float vRadius;
void main() {
    vec2 q = abs(vShape.xy) - vShape.zw + vRadius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
    gl_FragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// The vertex colour tints the texture, alpha included; opaque white leaves it unchanged.
constexpr const char* kTexturedFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() { gl_FragColor = vColor * texture2D(uTexture, vTexCoord); }
)";

// The grid's corners are in clip space already; uv turns their -1..1 into 0..1, with the origin at
// the bottom-left.
constexpr const char* kFullScreenVertex = R"(
attribute vec2 aPosition;
varying vec2 uv;
void main() {
    uv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Mesa's llvmpipe fills rectangles (pairs of triangles whose colours are one plane) on a fast
// path, about twice as fast, but only in draws of at most 1024 indices: longer lists go in
// slices of whole rectangles.
constexpr size_t kIndicesPerDraw = 170 * 6;

// Alpha is the top byte of the packed colour. One translucent vertex is enough to make the whole
// batch blend.
bool IsOpaque(std::span<const Vertex> vertices) {
    return std::all_of(vertices.begin(), vertices.end(),
                       [](const Vertex& vertex) { return (vertex.rgba >> 24) == 0xFFu; });
}

// Returns 0 and fills `error` with the driver's log on failure; on success `error` is left alone.
GLuint Compile(GLenum kind, std::string_view source, std::string& error) {
    const StartupTimes::Scope timing("shaders");
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a zero.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
}

/// Links two compiled stages into a program and deletes the stages either way.
GLuint LinkStages(GLuint vertex, GLuint fragment,
                  std::initializer_list<std::pair<GLuint, const char*>> attributes,
                  std::string& error) {
    const StartupTimes::Scope timing("shaders");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Slots take effect at link time, so they must be bound before glLinkProgram.
    for (const auto& [slot, name] : attributes) glBindAttribLocation(program, slot, name);
    glLinkProgram(program);
    // GL keeps an attached shader until its program goes, so the stages can be deleted here
    // whether or not linking worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(program);
    return 0;
}

GLuint Link(std::string_view vertexSource, std::string_view fragmentSource,
            std::initializer_list<std::pair<GLuint, const char*>> attributes, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        // LinkStages, which would have deleted this stage, is not reached.
        glDeleteShader(vertex);
        return 0;
    }
    return LinkStages(vertex, fragment, attributes, error);
}

/// Some drivers fail a step without saying why.
std::string Reason(std::string message) {
    // Trims the line ends that driver logs often carry, so a log of nothing but blanks counts as
    // no reason.
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "the driver gives no reason" : message;
}
}  // namespace

GlDevice::GlDevice(std::function<void()> present) : _present(std::move(present)) {}

// Runs GL calls, so the context must outlive the device. Buffers that were never made are 0, which
// glDeleteBuffers ignores.
GlDevice::~GlDevice() {
    if (_passSource != 0) glDeleteTextures(1, &_passSource);
    for (auto& [id, program] : _passes) glDeleteProgram(program.id);
    if (_flat.id != 0) glDeleteProgram(_flat.id);
    if (_solid.id != 0) glDeleteProgram(_solid.id);
    if (_textured.id != 0) glDeleteProgram(_textured.id);
    const GLuint buffers[4] = {_vertexBuffer, _indexBuffer, _gridBuffer, _gridIndexBuffer};
    glDeleteBuffers(4, buffers);
}

std::string GlDevice::DriverName() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when no context is current.
    return renderer != nullptr ? renderer : "unknown";
}

bool GlDevice::Initialise(std::string& error) {
    // One slot table for all three programs lets UseSpriteState switch between them without
    // setting the attribute pointers again. Names that a program lacks, such as aShape in the flat
    // one, are ignored by GL.
    const std::initializer_list<std::pair<GLuint, const char*>> attributes = {
        {kPosition, "aPosition"},
        {kTexCoord, "aTexCoord"},
        {kColor, "aColor"},
        {kShape, "aShape"},
        {kRadius, "aRadius"}};
    _flat.id = Link(kFlatVertex, kFlatFragment, attributes, error);
    if (_flat.id == 0) return false;
    _solid.id = Link(kSpriteVertex, kSolidFragment, attributes, error);
    if (_solid.id == 0) return false;
    _textured.id = Link(kSpriteVertex, kTexturedFragment, attributes, error);
    if (_textured.id == 0) return false;
    // Makes the check at the end speak only for the buffers and settings below.
    ClearPendingErrors();
    GLuint buffers[4] = {};
    glGenBuffers(4, buffers);
    _vertexBuffer = buffers[0];
    _indexBuffer = buffers[1];
    _gridBuffer = buffers[2];
    _gridIndexBuffer = buffers[3];
    UploadPassGrid();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GL context refused the buffers";
        return false;
    }
    return true;
}

// Fills the buffers that each full-screen pass draws from: a grid of cells covering clip space
// from -1 to 1, uploaded once. Indices are 16 bits wide, so the grid may have at most 65536
// corners.
void GlDevice::UploadPassGrid() {
    std::vector<float> corners;
    corners.reserve((kPassGridColumns + 1) * (kPassGridRows + 1) * 2);
    // Inclusive bounds: n cells in a row need n + 1 corners.
    for (int row = 0; row <= kPassGridRows; ++row) {
        for (int column = 0; column <= kPassGridColumns; ++column) {
            corners.push_back(-1.0f + 2.0f * static_cast<float>(column) / kPassGridColumns);
            corners.push_back(-1.0f + 2.0f * static_cast<float>(row) / kPassGridRows);
        }
    }
    std::vector<uint16_t> indices;
    indices.reserve(kPassGridColumns * kPassGridRows * 6);
    const auto corner = [](int column, int row) {
        // Corners are numbered row by row from the bottom-left. With 4 columns a row has 5
        // corners, so column 2 of row 1 is 1 * 5 + 2 = 7.
        return static_cast<uint16_t>(row * (kPassGridColumns + 1) + column);
    };
    for (int row = 0; row < kPassGridRows; ++row) {
        for (int column = 0; column < kPassGridColumns; ++column) {
            // Two counter-clockwise triangles that share the diagonal from bottom-left to
            // top-right.
            const uint16_t quad[6] = {corner(column, row),         corner(column + 1, row),
                                      corner(column + 1, row + 1), corner(column, row),
                                      corner(column + 1, row + 1), corner(column, row + 1)};
            indices.insert(indices.end(), std::begin(quad), std::end(quad));
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, _gridBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                 corners.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gridIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
}

// Looks a location up once per program and name. A missing uniform is remembered as -1, which
// glUniform calls ignore, so callers need no check of their own.
int GlDevice::Uniform(Program& program, const std::string& name) {
    if (auto it = program.uniforms.find(name); it != program.uniforms.end()) return it->second;
    const GLint location = glGetUniformLocation(program.id, name.c_str());
    program.uniforms.emplace(name, location);
    return location;
}

// Returns 0 if GL reports an error, for instance for a size beyond the driver's limit. The pixels
// are tightly packed RGBA, four bytes each.
TextureId GlDevice::CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
    ClearPendingErrors();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter expects mipmaps, and a texture without them would sample as
    // black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // ES 2 requires clamping for textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    // Makes the next sprite draw set up its program and attributes from the start.
    _spriteStateBound = false;
    _boundSprite = nullptr;
    return texture;
}

void GlDevice::UpdateTexture(TextureId texture, int x, int y, int width, int height,
                             const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // The rectangle must lie inside the texture, or GL rejects the whole update. The texture stays
    // bound afterwards; DrawTriangles binds its own before it draws.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlDevice::DestroyTexture(TextureId texture) {
    const GLuint id = texture;
    glDeleteTextures(1, &id);
}

// Registers a pass program under its GL name, which doubles as the ShaderId; 0 means failure, with
// the reason in `error`. An empty vertex source selects the built-in one. Only aPosition has a
// fixed slot, as the grid supplies nothing else.
ShaderId GlDevice::CreateFullScreenShader(std::string_view fragmentSource,
                                          std::string_view vertexSource, std::string& error) {
    Program program;
    program.id = Link(vertexSource.empty() ? kFullScreenVertex : vertexSource, fragmentSource,
                      {{kPosition, "aPosition"}}, error);
    if (program.id == 0) return 0;
    // The linker drops uniforms a shader never uses, so this tells whether it samples the picture.
    program.readsPicture = glGetUniformLocation(program.id, "_MainTex") >= 0;
    // Read out before the program is moved into the map.
    const ShaderId id = program.id;
    _passes.emplace(id, std::move(program));
    return id;
}

// Tries a shader without keeping it. The fragment stage is compiled even if the vertex stage
// failed, so one call can report both. With an empty fragment source only the vertex stage is
// checked and nothing is linked.
GlDevice::ShaderReport GlDevice::CheckFullScreenShader(std::string_view fragmentSource,
                                                       std::string_view vertexSource) {
    ShaderReport report;
    std::string error;
    const GLuint vertex =
        Compile(GL_VERTEX_SHADER, vertexSource.empty() ? kFullScreenVertex : vertexSource, error);
    if (vertex == 0) report.vertex = Reason(std::move(error));
    const GLuint fragment =
        fragmentSource.empty() ? 0 : Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    // `error` was perhaps moved from above, but a failing Compile assigns it anew.
    if (!fragmentSource.empty() && fragment == 0) report.fragment = Reason(std::move(error));
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return report;
    }
    // From here on LinkStages deletes both stages, so only the program is left to clean up.
    const GLuint program = LinkStages(vertex, fragment, {{kPosition, "aPosition"}}, error);
    if (program != 0) {
        glDeleteProgram(program);
    } else {
        report.link = Reason(std::move(error));
    }
    return report;
}

void GlDevice::DestroyShader(ShaderId shader) {
    auto it = _passes.find(shader);
    // An id that is unknown or already destroyed is ignored.
    if (it == _passes.end()) return;
    glDeleteProgram(it->second.id);
    _passes.erase(it);
}

void GlDevice::BeginFrame(int width, int height) {
    // The pass texture and the kept frame both have the old size. CopyPictureToPassSource makes
    // the texture again when needed, and an empty frame keeps ReadLastFrame from pairing old
    // pixels with the new dimensions.
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        if (_passSource != 0) glDeleteTextures(1, &_passSource);
        _passSource = 0;
        _frame.clear();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _width, _height);
    // Starting each frame without a bound program also makes UseSpriteState send uPixelsToClip
    // again, which a resize changes.
    _spriteStateBound = false;
    _boundSprite = nullptr;
}

void GlDevice::Clear(const Color& color) {
    // The colour's own alpha is ignored: the picture stays opaque.
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Two things are cached apart: the program in use, and the blending, buffers and attributes common
// to all sprite programs. Going from Flat to Shapes changes only the program; after a full-screen
// pass both are set again.
void GlDevice::UseSpriteState(Fill fill) {
    Program& program = fill == Fill::Flat ? _flat : fill == Fill::Shapes ? _solid : _textured;
    if (_boundSprite != &program) {
        glUseProgram(program.id);
        // Uniforms belong to a program, so each one gets its own scale when it is bound.
        glUniform2f(Uniform(program, "uPixelsToClip"), 2.0f / static_cast<float>(_width),
                    2.0f / static_cast<float>(_height));
        if (fill == Fill::Texture) glUniform1i(Uniform(program, "uTexture"), 0);
    }
    if (_spriteStateBound) {
        _boundSprite = &program;
        return;
    }
    _boundSprite = &program;
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque picture stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Bound before the pointers below, since glVertexAttribPointer records the buffer bound at
    // that moment. Upload relies on both bindings too.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kShape);
    glEnableVertexAttribArray(kRadius);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Normalised, so the bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    // Reads four floats in a row: shapeX, shapeY, halfWidth and halfHeight must stay next to each
    // other in Vertex.
    glVertexAttribPointer(kShape, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, shapeX)));
    glVertexAttribPointer(kRadius, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, radius)));
    _spriteStateBound = true;
}

// Replaces the whole content of the buffers that UseSpriteState bound, so it must come after that
// call. Each batch starts at offset 0 again.
void GlDevice::Upload(std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STREAM_DRAW);
}

void GlDevice::DrawTriangles(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                             Fill fill, TextureId texture) {
    if (indices.empty()) return;
    // Without a texture the batch is drawn as solid shapes in its vertex colours.
    if (fill == Fill::Texture && texture == 0) fill = Fill::Shapes;
    UseSpriteState(fill);
    if (fill == Fill::Texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    Upload(vertices, indices);
    // Hard-edged and opaque throughout, the triangles replace what is below: blending them would
    // give the same pixels at about twice the cost on software rasterisers.
    const bool replaces = fill == Fill::Flat && IsOpaque(vertices);
    if (replaces) glDisable(GL_BLEND);
    for (size_t first = 0; first < indices.size(); first += kIndicesPerDraw) {
        // 2400 indices go out as 1020, 1020 and 360; the second slice starts at byte 1020 * 2 =
        // 2040. Each full slice ends on a whole rectangle because 1020 is a multiple of 6.
        const size_t count = std::min(kIndicesPerDraw, indices.size() - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(first * sizeof(uint16_t)));
    }
    // The cached sprite state counts blending as on, so it must be back on for the next batch.
    if (replaces) glEnable(GL_BLEND);
}

// Draws the grid with a pass program. A program that reads the picture writes the final pixels
// itself, so blending is off; any other is laid over the picture with premultiplied alpha.
void GlDevice::DrawFullScreen(const Program& program) {
    glUseProgram(program.id);
    if (program.readsPicture) {
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _passSource);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _gridBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gridIndexBuffer);
    // Left enabled, these slots would still point into the sprite vertex buffer, which may hold
    // fewer vertices than the grid has corners.
    for (GLuint slot : {kTexCoord, kColor, kShape, kRadius}) glDisableVertexAttribArray(slot);
    glEnableVertexAttribArray(kPosition);
    // A stride of 0 means tightly packed: two floats per corner.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawElements(GL_TRIANGLES, kPassGridColumns * kPassGridRows * 6, GL_UNSIGNED_SHORT, nullptr);
    // Program, buffers, attributes and blending have all changed, so the next sprite draw must set
    // them again.
    _spriteStateBound = false;
    _boundSprite = nullptr;
}

// A shader cannot reliably sample the framebuffer it is drawing into, so the pass reads from this
// copy of the picture.
void GlDevice::CopyPictureToPassSource() {
    // Made on the first pass that needs it, and again after a resize.
    if (_passSource == 0) {
        glGenTextures(1, &_passSource);
        glBindTexture(GL_TEXTURE_2D, _passSource);
        // The copy matches the screen pixel for pixel, so no filtering is needed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Null pixels only reserve the storage; the copy below fills it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _passSource);
    // Copies what has been drawn so far, so it must run before the pass itself draws. Both sides
    // start at the bottom-left, so the picture keeps its orientation.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, _width, _height);
}

// glUniform calls act on the program in use, so the caller must have selected `program` first.
void GlDevice::SetPassUniforms(Program& program, std::span<const ShaderParam> params) {
    if (program.readsPicture) glUniform1i(Uniform(program, "_MainTex"), 0);
    glUniform2f(Uniform(program, "_ScreenSize"), static_cast<float>(_width),
                static_cast<float>(_height));
    for (const ShaderParam& param : params) {
        const int location = Uniform(program, param.name);
        // The shader does not use this parameter, or the linker dropped it.
        if (location < 0) continue;
        // The kind must match the type declared in the shader; GL rejects a mismatch and the
        // uniform keeps its earlier value.
        switch (param.kind) {
            case ShaderParam::Kind::Float:
                glUniform1f(location, param.floatValue);
                break;
            case ShaderParam::Kind::Int:
                glUniform1i(location, param.intValue);
                break;
            case ShaderParam::Kind::Color:
                glUniform4f(location, param.colorValue.r, param.colorValue.g, param.colorValue.b,
                            param.colorValue.a);
                break;
        }
    }
}

// Copies the picture if the shader reads it, sets the uniforms, then draws. An unknown id draws
// nothing.
void GlDevice::RunFullScreenPass(ShaderId shader, std::span<const ShaderParam> params) {
    auto it = _passes.find(shader);
    if (it == _passes.end()) return;
    Program& program = it->second;
    if (program.readsPicture) CopyPictureToPassSource();
    glUseProgram(program.id);
    SetPassUniforms(program, params);
    DrawFullScreen(program);
}

void GlDevice::EndFrame() {
    // Read back before _present runs, because the drawn buffer's content is undefined once buffers
    // have been swapped.
    if (_keepFrames) {
        _frame.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
        glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _frame.data());
    }
    if (_present) _present();
}

void GlDevice::Finish() { glFinish(); }

bool GlDevice::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    // Empty until EndFrame has kept a frame, and again after a change of size.
    if (_frame.empty()) return false;
    width = _width;
    height = _height;
    const size_t row = static_cast<size_t>(_width) * 4;
    rgba.resize(_frame.size());
    for (int y = 0; y < _height; ++y) {
        // GL stores the bottom row first and the caller gets the top row first: at height 720,
        // output row 0 comes from row 719.
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    _frame.data() + static_cast<size_t>(_height - 1 - y) * row, row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque
    return true;
}

}  // namespace sky
