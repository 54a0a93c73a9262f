"""The title scene: the game's name in blocks that tumble into place, a prompt and the sound
switch. A tap, Space or a few seconds of waiting open the game scene, loaded in the background
behind a shutter that carries the logo; the game scene opens by itself."""

from common import *
from looks import piece
import palette as p
from menus import mute_button
from scene import VIGNETTE_POWER, music, ref
from ui import element, stretch, text, image, FONT_MID, FONT_TINY

TITLE = "Title"
CAMERA = "TitleCamera"
TRANSITION = "TransitionCamera"
# Drawn only by the transition cameras, over the shutter.
LAYER_TRANSITION = 30
# Seconds before the game opens when nobody taps.
AUTO_START = 8.0

BLOCK = 1.7
COLORS = [p.RED, p.BLUE, p.YELLOW, p.GREEN]
SHADES = [p.RED_DARK, p.BLUE_DARK, p.YELLOW_DARK, p.GREEN_DARK]


def letter_block(letter, index, at, delay, extra_children=()):
    """One block of the name: scattered at its first frame (LogoPart), then sprung into place."""
    color = index % len(COLORS)
    return obj("Letter%d" % index, pos=at, components=[
        # Before LogoPart, so the place is taken before the scatter.
        comp("SpringToPlace", startOffset=[0, 13.0], delay=delay),
        comp("LogoPart"),
        body("Dynamic", gravityScale=0),
        box([BLOCK, BLOCK], trigger=True),
        rounded([BLOCK, BLOCK], SHADES[color], 0.28, ORDER_BLOCK),
    ], children=[
        piece("Face", [0, 0.09], rounded([BLOCK - 0.1, BLOCK - 0.18], COLORS[color], 0.26, ORDER_BLOCK + 1)),
        piece("Shine", [0, 0.55], rounded([BLOCK - 0.5, 0.14], p.SHINE, 0.07, ORDER_BLOCK + 2)),
        obj("Letter", pos=[0, 0.02], components=[comp("WorldText", text=letter, fontSize=1.2, color=p.WHITE,
                                                     alignment="Center", bold=True, sortingOrder=ORDER_BLOCK + 3)]),
    ] + list(extra_children))


def hero():
    """The figure riding the name; it stays upright however its block wobbles."""
    return obj("Hero", pos=[0, 1.45], components=[comp("DontRotate")], children=[
        piece("Body", [0, 0], rounded([1.1, 1.1], p.HERO, 0.3, ORDER_CHARACTER)),
        piece("EyeLeft", [-0.22, 0.12], circle(0.3, p.WHITE, ORDER_CHARACTER + 1)),
        piece("EyeRight", [0.22, 0.12], circle(0.3, p.WHITE, ORDER_CHARACTER + 1)),
        piece("PupilLeft", [-0.2, 0.1], circle(0.14, p.INK, ORDER_CHARACTER + 2)),
        piece("PupilRight", [0.24, 0.1], circle(0.14, p.INK, ORDER_CHARACTER + 2)),
    ])


def name():
    blocks = []
    rows = [("SKY", 3.9), ("STACK", 1.9)]
    index = 0
    for word, y in rows:
        step = BLOCK + 0.25
        left = -step * (len(word) - 1) / 2
        for i, letter in enumerate(word):
            extra = [hero()] if word == "SKY" and i == 1 else []
            blocks.append(letter_block(letter, index, [left + step * i, y], 0.35 + 0.12 * index, extra))
            index += 1
    return obj("Name", children=blocks)


def scenery():
    hill = obj("Hill", pos=[0, -8.5], components=[rounded([40, 6], p.GRASS_DARK, 2.5, ORDER_SCENERY)], children=[
        piece("Top", [0, 0.3], rounded([40, 5.6], p.GRASS, 2.5, ORDER_SCENERY + 1))])
    clouds = [piece("Cloud%d" % i, at, circle(size, p.CLOUD, ORDER_DECOR))
              for i, (at, size) in enumerate([([-3.6, 7.4], 2.2), ([-2.4, 7.7], 2.8), ([3.4, 6.2], 2.4),
                                               ([4.6, 6.0], 1.8), ([-4.2, -2.6], 1.6), ([-3.3, -2.4], 2.0)])]
    # A toy pinwheel on the hill, turning once a second.
    pinwheel = obj("Pinwheel", pos=[4.3, -4.9], children=[
        piece("Stick", [0, -0.9], rect([0.12, 1.9], p.EARTH, ORDER_SCENERY + 2)),
        obj("Wheel", components=[comp("RotateEffect")], children=[
            obj("Blade%d" % i, rot=90 * i, components=[
                polygon([[0, 0], [0.75, 0.15], [0.15, 0.75]], COLORS[i], ORDER_SCENERY + 3)]) for i in range(4)]),
        piece("Pin", [0, 0], circle(0.18, p.WHITE, ORDER_SCENERY + 4)),
    ])
    return obj("Scenery", children=[hill, pinwheel] + clouds)


def cameras():
    title = obj(CAMERA, pos=[0, 0, -10], components=[
        comp("Camera", orthographicSize=9.6, backgroundColor=p.WORLDS["Meadow"]["bottom"], isMain=True,
             cullingMask=~(1 << LAYER_TRANSITION)),
        comp("SkyHaze"),
        comp("CameraShaderVignette", vignettePower=VIGNETTE_POWER),
    ])
    shutter = obj(TRANSITION, pos=[0, 200, -10], components=[
        comp("Camera", enabled=False, orthographicSize=9.6, clearMode="Nothing", depth=100,
             cullingMask=1 << LAYER_TRANSITION, overScreenOverlays=True, passesUnderObjects=True),
        comp("CameraShaderTransitonShutterWithLogo", shader="shutter", targetCamera=ref(TRANSITION, "Camera"),
             backgroundColor=p.INK, fadeToBackgroundColour=0, _logo=ref(TRANSITION + "/Logo", "SpriteRenderer"),
             _colorStart="#FFFFFF00", _colorEnd="#FFFFFFFF"),
    ], children=[obj("Logo", pos=[0, 0, 10], layer=LAYER_TRANSITION, components=[
        comp("SpriteRenderer", texture="ui/logo", size=[4.2, 4.2], color="#FFFFFF00")])])
    return [title, shutter]


def canvas():
    prompt = element("Prompt", anchor_min=(0.5, 0), pivot=(0.5, 0), pos=(0, 300), size=(620, 130), components=[
        image("#26233A8C", radius=65, raycast=False)], children=[
        stretch("Caption", components=[text("TAP TO PLAY", FONT_MID, p.WHITE)])])
    hint = element("Hint", anchor_min=(0.5, 0), pivot=(0.5, 0), pos=(0, 220), size=(800, 60), components=[
        text("BUILD A TOWER UNDER YOUR FEET", FONT_TINY, "#26233AB3")])
    return obj("Canvas", layer=LAYER_UI, components=[
        comp("Canvas", referenceResolution=[1080, 1920], screenMatchMode="Expand")], children=[
        prompt, hint, mute_button()])


def build_all():
    loader = obj("GameLoader", components=[
        comp("SceneLoader", _level={"name": "Game"}, _mode="Single", _method="Async", _function="None"),
        comp("TitleStart", loader=ref("GameLoader", "SceneLoader"), autoStartSeconds=AUTO_START),
    ])
    scene = {"objects": cameras() + [scenery(), name(), loader, music(), canvas()]}
    write("scenes/%s.scene.json" % TITLE, scene, "The title: the name, a prompt, and the way into the game.")
