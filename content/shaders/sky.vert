attribute vec2 aPosition;
varying vec4 colour;

void main() {
    float y = aPosition.y * 0.5 + 0.5;
    float haze = (1.0 - smoothstep(0.0, 0.55, y)) * 0.22;
    float keep = 1.0 - smoothstep(0.6, 1.0, y) * 0.10;
    colour = vec4(vec3(haze * keep), 1.0 - (1.0 - haze) * keep);
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
