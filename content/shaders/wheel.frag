precision mediump float;
varying vec2 uv;
uniform float ratio;
uniform vec4 backgroundColour;
uniform int fadeToBackgroundColour;

vec4 cover(float covered) {
    float shown = fadeToBackgroundColour >= 2 ? ratio
                : fadeToBackgroundColour == 1 ? covered * ratio : covered;
    float alpha = backgroundColour.a * shown;
    return vec4(backgroundColour.rgb * alpha, alpha);
}
uniform vec2 _ScreenSize;
uniform int numberOfSections;

void main() {
    vec2 centred = (uv - 0.5) * vec2(_ScreenSize.x / max(_ScreenSize.y, 1.0), 1.0);
    float turn = fract(atan(centred.x, centred.y) / 6.2831853);
    float inSection = fract(turn * float(numberOfSections > 0 ? numberOfSections : 1));
    // Below a sliver's worth of a section, its edge would only show as a thin line.
    gl_FragColor = cover(step(inSection, ratio) * step(0.002, ratio));
}
