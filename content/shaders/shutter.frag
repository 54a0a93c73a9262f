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

void main() {
    float fromEdge = 0.5 - abs(uv.y - 0.5);
    gl_FragColor = cover(step(fromEdge, ratio * 0.5));
}
