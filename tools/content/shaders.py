"""Full-screen camera shaders (GLSL ES 1.00) below content/shaders/."""

import os

from common import CONTENT

HEADER = """precision mediump float;
varying vec2 uv;
uniform sampler2D _MainTex;
"""

# The sky behind everything: a haze that brightens towards the bottom of the screen, over the
# sky colour and the far scenery alike, and a slightly deeper colour at the top.
SKY = HEADER + """
void main() {
    vec4 picture = texture2D(_MainTex, uv);
    float haze = smoothstep(0.55, 0.0, uv.y) * 0.22;
    float depth = smoothstep(0.6, 1.0, uv.y) * 0.10;
    vec3 colour = mix(picture.rgb, vec3(1.0), haze) * (1.0 - depth);
    gl_FragColor = vec4(colour, 1.0);
}
"""

# Darker corners pull the eye to the middle of the column; the centre is left untouched.
VIGNETTE = HEADER + """
uniform vec2 _ScreenSize;

void main() {
    vec4 picture = texture2D(_MainTex, uv);
    vec2 centred = (uv - 0.5) * vec2(1.0, _ScreenSize.y / max(_ScreenSize.x, 1.0));
    float fall = smoothstep(0.45, 1.15, length(centred));
    gl_FragColor = vec4(picture.rgb * (1.0 - 0.28 * fall), 1.0);
}
"""


def write(name, source):
    path = os.path.join(CONTENT, "shaders", name + ".frag")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)


def build_all():
    write("sky", SKY)
    write("vignette", VIGNETTE)
