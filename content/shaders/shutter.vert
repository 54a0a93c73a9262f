attribute vec2 aPosition;
varying vec4 colour;
varying float uncovered;
uniform float ratio;
uniform vec4 backgroundColour;
uniform int fadeToBackgroundColour;

void main() {
    float y = aPosition.y * 0.5 + 0.5;
    uncovered = fadeToBackgroundColour >= 2 ? -1.0 : (0.5 - abs(y - 0.5)) - ratio * 0.5;
    float alpha = backgroundColour.a * (fadeToBackgroundColour >= 1 ? ratio : 1.0);
    colour = vec4(backgroundColour.rgb * alpha, alpha);
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
