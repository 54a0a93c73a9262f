precision mediump float;
varying vec2 uv;
uniform sampler2D _MainTex;

void main() {
    vec4 picture = texture2D(_MainTex, uv);
    float haze = smoothstep(0.55, 0.0, uv.y) * 0.22;
    float depth = smoothstep(0.6, 1.0, uv.y) * 0.10;
    vec3 colour = mix(picture.rgb, vec3(1.0), haze) * (1.0 - depth);
    gl_FragColor = vec4(colour, 1.0);
}
