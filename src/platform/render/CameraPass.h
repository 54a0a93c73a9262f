#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/RenderDevice.h"

namespace sky {

class Painter;
struct ScreenShade;

/// A full-screen shader pass on a camera's object. After that camera has drawn, the whole
/// picture so far (earlier cameras included) runs through the fragment shader
/// content/shaders/<shader>.frag (see below for how the result meets the picture). Several passes
/// on one camera run in component order. An empty or broken shader skips the pass (broken: logged
/// once). A pass may draw itself instead (PaintOverPicture), or be folded into the drawing
/// before it (DescribeShade).
///
/// Shader conventions (GLSL ES 1.00): `varying vec2 uv;` (0..1, origin bottom-left),
/// `uniform sampler2D _MainTex;` (the picture), optionally `uniform vec2 _ScreenSize;`
/// (pixels) and `uniform float _Time;` (game seconds), plus the named parameters set here
/// (float, int, or vec4 for colours). Parameters keep their values until set again.
/// A shader that reads `_MainTex` replaces the picture, which costs a copy of the screen; one
/// that does not is blended over it with premultiplied alpha (rgb already times alpha), which
/// costs a single fill: prefer it whenever the effect can be written that way.
class CameraPass : public Component {
    SKY_TYPE(CameraPass)
  public:
    /// Shader name below content/shaders, without ".frag".
    std::string shader;

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetColor(std::string_view name, const Color& value);
    /// The parameters set so far, in the order they were first set.
    const std::vector<ShaderParam>& params() const { return _params; }

    /// Called by the render module each frame the camera draws, right before the pass:
    /// subclasses set their parameters here. Returning false skips the pass this frame.
    virtual bool BeforePass() { return true; }
    /// A pass that covers only part of the screen may draw itself there instead of running its
    /// shader over every pixel: called after BeforePass with a painter in screen pixels (origin
    /// bottom-left); returning true means it has drawn, and the shader is not run.
    virtual bool PaintOverPicture(Painter& screen) {
        (void)screen;
        return false;
    }
    /// A pass whose whole effect is a darkening by screen position may describe it instead:
    /// when it is the frame's first pass, the render module darkens everything drawn before it
    /// as it is drawn (ScreenShade), for no fill of its own, and the pass itself is not run.
    /// Asked once per frame, before anything is drawn; false (the default) runs it as usual.
    virtual bool DescribeShade(ScreenShade& shade) const {
        (void)shade;
        return false;
    }

  private:
    ShaderParam& Param(std::string_view name, ShaderParam::Kind kind);

    std::vector<ShaderParam> _params;
};

}  // namespace sky
