precision mediump float;
varying vec2 uv;
uniform sampler2D _MainTex;

uniform vec2 _ScreenSize;

void main() {
    vec4 picture = texture2D(_MainTex, uv);
    vec2 centred = (uv - 0.5) * vec2(1.0, _ScreenSize.y / max(_ScreenSize.x, 1.0));
    float fall = smoothstep(0.45, 1.15, length(centred));
    gl_FragColor = vec4(picture.rgb * (1.0 - 0.28 * fall), 1.0);
}
