"""Full-screen camera shaders (GLSL ES 1.00) below content/shaders/."""

import os

from common import CONTENT

VERTEX_HEADER = """attribute vec2 aPosition;
varying vec4 colour;
"""

# The screen transitions never read the picture: the engine blends their premultiplied colour over
# it, so a pass costs one fill and no copy of the screen.
# "ratio" is the covered share (0 clear, 1 covered); "fadeToBackgroundColour" picks the look:
# 0 a hard edge, 1 the covered part fades in from transparent with the ratio, 2 the whole
# screen fades to the colour with the ratio (the shape is ignored).
TRANSITION_UNIFORMS = """uniform float ratio;
uniform vec4 backgroundColour;
uniform int fadeToBackgroundColour;
"""

TRANSITION_HEADER = """precision mediump float;
varying vec2 uv;
""" + TRANSITION_UNIFORMS + """
vec4 cover(float covered) {
    float shown = fadeToBackgroundColour >= 2 ? ratio
                : fadeToBackgroundColour == 1 ? covered * ratio : covered;
    float alpha = backgroundColour.a * shown;
    return vec4(backgroundColour.rgb * alpha, alpha);
}
"""

# Two halves close from the top and the bottom edge and meet in the middle. The distance to the
# nearer edge is linear between the rows of the pass grid (one row boundary sits on the middle),
# so the grid works it out per corner and each pixel only compares it: the edge stays hard.
SHUTTER_VERTEX = VERTEX_HEADER + """varying float uncovered;
""" + TRANSITION_UNIFORMS + """
void main() {
    float y = aPosition.y * 0.5 + 0.5;
    uncovered = fadeToBackgroundColour >= 2 ? -1.0 : (0.5 - abs(y - 0.5)) - ratio * 0.5;
    float alpha = backgroundColour.a * (fadeToBackgroundColour >= 1 ? ratio : 1.0);
    colour = vec4(backgroundColour.rgb * alpha, alpha);
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
"""

SHUTTER_FRAGMENT = """precision mediump float;
varying vec4 colour;
varying float uncovered;

void main() {
    gl_FragColor = colour * step(uncovered, 0.0);
}
"""

# Sections around the screen's centre, each filling clockwise from its leading edge; the
# first starts at twelve o'clock. Angles are measured on the screen, not the stretched 0..1 uv.
WHEEL = TRANSITION_HEADER + """uniform vec2 _ScreenSize;
uniform int numberOfSections;

void main() {
    vec2 centred = (uv - 0.5) * vec2(_ScreenSize.x / max(_ScreenSize.y, 1.0), 1.0);
    float turn = fract(atan(centred.x, centred.y) / 6.2831853);
    float inSection = fract(turn * float(numberOfSections > 0 ? numberOfSections : 1));
    // Below a sliver's worth of a section, its edge would only show as a thin line.
    gl_FragColor = cover(step(inSection, ratio) * step(0.002, ratio));
}
"""


def write(name, extension, source):
    path = os.path.join(CONTENT, "shaders", name + extension)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)


def build_all():
    write("shutter", ".vert", SHUTTER_VERTEX)
    write("shutter", ".frag", SHUTTER_FRAGMENT)
    write("wheel", ".frag", WHEEL)
