attribute vec2 aPosition;
varying vec4 colour;
uniform vec2 _ScreenSize;
uniform float _VignettePower;

void main() {
    vec2 centred = aPosition * 0.5 * vec2(1.0, _ScreenSize.y / max(_ScreenSize.x, 1.0));
    float fall = smoothstep(0.45, 1.15, length(centred));
    colour = vec4(0.0, 0.0, 0.0, clamp(_VignettePower * 0.01, 0.0, 1.0) * fall);
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
