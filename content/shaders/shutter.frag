precision mediump float;
varying vec4 colour;
varying float uncovered;

void main() {
    gl_FragColor = colour * step(uncovered, 0.0);
}
