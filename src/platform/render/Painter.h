#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Geometry.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextStyle.h"

namespace sky {

class GlyphAtlas;
struct ScreenGrade;
struct ScreenShade;
class TextureCache;

/// Batched 2D drawing: the one API for everything on screen. The render module hands a
/// painter to world renderers (in world units, through the camera's view) and to screen
/// overlays such as the UI (ScreenOverlay::DrawOverlay), where the transform is the identity
/// and every unit is a screen pixel, origin bottom-left, y up.
///
/// Consecutive solid shapes go into one draw call, as do consecutive texts (they share the
/// glyph atlas) and images of one texture; boxes and ellipses get anti-aliased edges. Colours are
/// not premultiplied; alpha blends over what is below. Draw order is call order. A painter is only
/// valid inside the call it was passed to.
class Painter {
  public:
    /// The device, atlas and cache must outlive the painter.
    Painter(RenderDevice& device, GlyphAtlas& atlas, TextureCache& textures);

    /// Maps the units of the following calls to screen pixels.
    void SetTransform(const Affine2& toPixels) { _transform = toPixels; }
    const Affine2& transform() const { return _transform; }
    /// World units to pixels for the camera being drawn (identity for overlays); renderers
    /// set transform() = view() * their object's transform.
    const Affine2& view() const { return _view; }
    void SetView(const Affine2& worldToPixels) { _view = worldToPixels; }

    /// Grades the colours of the following calls by their height on a screen `screenHeight`
    /// pixels tall (see ScreenGrade); nullptr stops grading. The grade must outlive its use.
    void SetGrade(const ScreenGrade* grade, float screenHeight);
    /// Darkens the colours of the following calls by their place on a screen `screenSize`
    /// pixels large (see ScreenShade), after any grade; nullptr (or an empty shade) stops it.
    /// The shade must outlive its use.
    void SetShade(const ScreenShade* shade, Vector2 screenSize);
    /// Whether a shade darkens what is drawn now.
    bool shading() const { return _shading.shade != nullptr; }
    /// Darkens what is drawn already as `shade` would on a screen `screenSize` pixels large:
    /// black pieces whose alpha follows the darkening, cut as SetShade cuts, over the darkened
    /// part only. For a darkening that cannot be folded into the drawing before it.
    void CoverWithShade(const ScreenShade& shade, Vector2 screenSize);

    /// Restricts drawing to `pixels` (intersected with the current clip) until PopClip.
    void PushClip(const Rect& pixels);
    void PopClip();

    void FillRect(const Rect& rect, const Color& color);
    /// A hard-edged rectangle in `color` alone: no anti-aliased edge, the cheapest fill (a
    /// background). Drawn in a batch of its own, so that an opaque one replaces what is below.
    void FillFlatRect(const Rect& rect, const Color& color);
    /// `radius` in the current units; clamped to half the shorter side.
    void FillRoundedRect(const Rect& rect, float radius, const Color& color);
    /// The ellipse inscribed in `rect` (a circle when square).
    void FillEllipse(const Rect& rect, const Color& color);
    /// An upward triangle: apex at the top centre, base along the bottom edge.
    void FillTriangle(const Rect& rect, const Color& color);
    /// A simple polygon (any winding); a self-crossing one is not drawn.
    void FillPolygon(std::span<const Vector2> points, const Color& color);
    /// A texture by name (see TextureCache), tinted by `tint`. `source` is the part of the
    /// image to show, 0..1 with (0, 0) at the image's top-left. An unknown texture draws a
    /// plain rectangle in `tint`.
    void DrawImage(const Rect& rect, std::string_view texture, const Color& tint,
                   const Rect& source = {0.0f, 0.0f, 1.0f, 1.0f});
    /// A text in `box`, aligned and wrapped as `style` says; style.size is in the current
    /// units. Lines beyond the box are still drawn (clip to hide them).
    void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style);

    /// Sends everything batched so far to the device.
    void Flush();
    /// Draw calls sent since the painter was made.
    int drawCalls() const { return _drawCalls; }

  private:
    /// Starts a new batch unless the open one already fills this way.
    void UseBatch(Fill fill, TextureId texture = 0);
    void Reserve(size_t vertexCount);
    /// Adds a convex polygon of up to 8 corners, clipped when a clip is set.
    void AddConvex(const Vertex* corners, int count);
    /// Adds it in bands of the grade's rows.
    void AddGraded(const Vertex* corners, int count);
    /// Adds it in pieces small enough for the shade (whole where the shade leaves it clear, or
    /// not at all when the shade covers).
    void AddShaded(const Vertex* corners, int count);
    /// Adds the polygon to the batch, its colours graded and shaded.
    void Emit(const Vertex* corners, int count);
    /// Grades and shades the corners' colours in place.
    void Recolour(Vertex* corners, int count) const;
    /// Whether a polygon's bounding box on screen is large enough for a flat batch of its own.
    bool IsLarge(std::span<const Vector2> points) const;
    /// A solid box or ellipse with the shape frame for the fragment shader.
    void AddShapeBox(const Rect& rect, float radiusUnits, bool ellipse, const Color& color);
    void AddQuad(const Vector2 (&localCorners)[4], const Vector2 (&uvs)[4], uint32_t rgba);

    RenderDevice& _device;
    GlyphAtlas& _atlas;
    TextureCache& _textures;
    Affine2 _transform{};
    Affine2 _view{};
    std::vector<Rect> _clips;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<uint16_t> _scratchIndices;
    std::vector<Vector2> _scratchPoints;
    Fill _fill = Fill::Shapes;
    TextureId _texture = 0;  // of Fill::Texture
    const ScreenGrade* _grade = nullptr;
    float _gradeHeight = 0.0f;
    struct Shading {
        const ScreenShade* shade = nullptr;
        Vector2 screen{};
        float piece = 0.0f;  // the longest side of a shaded piece, pixels
        // The pieces cover the picture in black (their alpha is the darkening) instead of
        // having their own colours darkened.
        bool covers = false;
    };
    Shading _shading;
    int _drawCalls = 0;
};

}  // namespace sky
