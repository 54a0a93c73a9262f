#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Geometry.h"
#include "platform/render/ScreenGrade.h"

namespace sky {

/// An orthographic camera looking along +z. It shows 2 x orthographicSize world units of
/// height and aspect() times that of width, centred on its object's world position, and
/// draws into the whole screen. Cameras draw in increasing depth; later cameras draw over
/// earlier ones.
///
/// Coordinates: screen points are pixels with the origin at the bottom-left, y up; viewport
/// points are 0..1 over the screen; in both, z is the distance in front of the camera (world
/// z minus camera z for an unrotated camera). All conversions work headless (they use Screen).
class Camera : public Component {
    SKY_TYPE(Camera)
  public:
    /// What the camera does to the picture before it draws.
    enum class ClearMode { SolidColor, Nothing };

    /// Half the view height in world units.
    float orthographicSize = 5.0f;
    /// Fills the picture first when clearMode is SolidColor.
    Color backgroundColor = Color::Hex(0x314D79);
    ClearMode clearMode = ClearMode::SolidColor;
    /// Drawing order among cameras: lower first.
    float depth = 0.0f;
    /// The camera that Camera::main() returns (the play camera).
    bool isMain = false;
    /// Bit per object layer that this camera draws; all layers by default.
    int cullingMask = -1;
    /// Draws after the screen overlays (the UI), as a screen transition that hides everything
    /// must; such cameras keep their depth order among themselves.
    bool overScreenOverlays = false;
    /// Runs the camera's full-screen passes before its objects, so that they show over the
    /// pass (a logo on a shutter).
    bool passesUnderObjects = false;
    /// A grade over the camera's background and everything it draws (not over what earlier
    /// cameras drew); set by code, not content. Empty: none.
    ScreenGrade grade;

    /// Screen width over height.
    float aspect() const;
    /// Screen pixels per world unit at this camera's size.
    float pixelsPerUnit() const;

    Vector3 ScreenToWorldPoint(const Vector3& screenPx) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPx) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    /// World x, y to screen pixels, as WorldToScreenPoint does (z dropped).
    Affine2 WorldToScreenMatrix() const;

    /// Whether the camera draws objects on `layer` (0..31).
    bool DrawsLayer(int layer) const { return (cullingMask & (1 << (layer & 31))) != 0; }

    /// The first enabled camera with isMain set, in the order they were enabled; nullptr when
    /// there is none.
    static Camera* main();
    /// Enabled cameras in depth order (equal depths in enable order). Valid until the next
    /// camera is enabled or disabled.
    static std::vector<Camera*> AllCameras();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sky
