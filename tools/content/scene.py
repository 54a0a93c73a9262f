"""The game scene: state holders, controller, level building, the character and tower,
cameras, menus, overlays, HUD, sound and decoration, wired together."""

import math

from common import *
from looks import ORDER_BASE, ellipse_arc, piece
import palette as p
import backdrop
from segments import rails

GAME = "Game"
BEATS = backdrop.BEATS
CAMERA = "Cameras/PlayCamera"
# The HUD's band of progress bar and time pills, which the height marks' labels keep clear of.
HUD_TOP = "Canvas/HUD/TopBand"
# How dark the play view's corners get, in percent.
VIGNETTE_POWER = 28


def ref(path, component=None):
    return {"object": path, "component": component} if component else path


def state_item(show, more=()):
    return comp("MenuStateItem", menuState=ref(GAME), showOnState=show, _showOnStates=list(more))


def sound_bank(name, clip_names, pitch=(0.95, 1.05), cooldown=0.0, volume=0.8, pauses=True):
    """A RandomSound with one AudioSource child per variant; `pauses`: held by the game's pause."""
    pause = [pauseable("PauseableSound", "Sounds")] if pauses else []
    variants = [obj("%s_%d" % (name, i), components=[
        comp("AudioSource", clip=clip, volume=volume, playOnAwake=False, bus="Effects")] + pause)
        for i, clip in enumerate(clip_names)]
    return obj(name, components=[comp("RandomSound", _sounds=["Sounds/%s/%s_%d" % (name, name, i)
                                                              for i in range(len(clip_names))],
                                      _pitchMin=pitch[0], _pitchMax=pitch[1], globalCooldown=cooldown)],
               children=variants)


def sounds():
    return obj("Sounds", children=[
        sound_bank("Drop", ["drop", "drop#2", "drop#3"], pitch=(0.9, 1.15), cooldown=0.03),
        sound_bank("Die", ["death"], pitch=(0.95, 1.0)),
        sound_bank("Win", ["win"], pitch=(1.0, 1.0)),
        sound_bank("Mark", ["mark_passed", "mark_passed#2"], pitch=(0.98, 1.04)),
        # The pause overlay's own buttons click while everything else is held.
        sound_bank("Click", ["button_click", "button_click#2"], pitch=(0.95, 1.05), pauses=False),
    ])


def game_root():
    return obj(GAME, components=[
        comp("GameState", _state="None"),
        comp("MenuState", _state="None"),
        comp("RestartController"),
        comp("DebugRestart"),
        comp("BackKey"),
        comp("GameController", gameState=ref(GAME), dieSound=ref("Sounds/Die"), _completeSound=ref("Sounds/Win"),
             _celebrate=ref(CAMERA + "/Celebration"), _worlds="Worlds"),
        comp("MuteToggle"),
    ])


# The calm stretch every level opens with, below the first segment: at the start nothing is in
# the view, so no hazard is within reach of the figure's first seconds or waits under the HUD.
OPENING_HEIGHT = 14.5


def opening():
    return obj("Opening", children=rails(OPENING_HEIGHT))


def level_creator():
    return obj("LevelCreator", pos=[0, OPENING_HEIGHT], components=[
        comp("LevelCreator", levelCacher=ref("LevelCreator"), levelRandomizer=ref("LevelCreator"),
             segments="Segments", levelData="Meadow_1"),
        comp("LevelCacher"),
        comp("LevelRandomizer"),
    ])


def tower():
    # The ground around the base and the cap on it belong to each world's scenery.
    base = obj("Base", pos=[0, -0.5], layer=LAYER_BLOCK, components=[
        comp("DropItem"), body("Static"), box([6.0, 1.0]),
        rounded([6.0, 1.0], p.STONE_DARK, 0.14, ORDER_BASE)], children=[
        piece("Face", [0, 0.06], rounded([6.0, 0.88], p.STONE, 0.14, ORDER_BASE + 1)),
    ] + [piece("Stone%d" % i, [x, y], rounded([0.7, 0.22], "#FFFFFF1F", 0.11, ORDER_BASE + 2))
         for i, (x, y) in enumerate([(-2.2, 0.0), (-0.9, -0.25), (0.6, 0.05), (2.1, -0.2), (-1.6, -0.35)])] + [
        start_pad(),
    ])
    return obj("Tower", components=[
        comp("Tower", gameState=ref(GAME), backgroundTower=template_ref("Towers/BackgroundTower"),
             _backgroundTowerColorStart="#FFFFFF59", _backgroundTowerColorEnd="#FFFFFF10",
             _gameController=ref(GAME, "GameController")),
    ], children=[base])


def start_pad():
    """Where the character waits: the base is taller than a block, so it stands on a pad."""
    return obj("StartPad", pos=[0, 0.62], children=[
        piece("Pad", [0, 0], rounded([0.9, 0.24], p.INK, 0.08, ORDER_BASE + 4)),
        piece("Top", [0, 0.04], rounded([0.8, 0.1], p.GOLD, 0.05, ORDER_BASE + 5)),
    ])


HERO_ORDER = ORDER_CHARACTER


def character():
    def eye(side):
        x = 0.135 * (1 if side == "Right" else -1)
        o = HERO_ORDER
        return obj("Eye" + side, pos=[x, 0.43], children=[
            piece("White", [0, 0], sprite("Circle", [0.25, 0.27], p.WHITE, o + 3)),
            piece("Pupil", [0.02, 0.02], circle(0.13, p.INK, o + 4), children=[
                piece("Glint", [0.025, 0.03], circle(0.045, p.WHITE, o + 5))]),
            obj("Cross", active=False, children=[
                piece("A", [0, 0], rounded([0.22, 0.06], p.INK, 0.03, o + 4), rot=45),
                piece("B", [0, 0], rounded([0.22, 0.06], p.INK, 0.03, o + 4), rot=-45)]),
        ])
    o = HERO_ORDER
    smile = ellipse_arc(0.09, 0.06, math.pi * 1.05, math.pi * 1.95, 8) + \
        ellipse_arc(0.06, 0.025, math.pi * 1.9, math.pi * 1.1, 6)
    look = obj("Look", components=[comp("Animator", **character_animations()),
                                   pauseable("PauseableAnimator", "Character")], children=[
        piece("Outline", [0, 0.32], rounded([0.74, 0.76], p.INK, 0.28, o)),
        piece("Body", [0, 0.33], rounded([0.62, 0.64], p.HERO, 0.22, o + 1)),
        piece("Shade", [0, 0.09], rounded([0.56, 0.12], p.HERO_DARK, 0.06, o + 2)),
        piece("Belly", [0, 0.17], sprite("Circle", [0.34, 0.2], p.HERO_BELLY, o + 2)),
        piece("Tuft", [0.04, 0.72], polygon([(-0.12, -0.04), (0.02, 0.14), (0.0, 0.02), (0.16, 0.1), (0.08, -0.04)],
                                            p.INK, o - 1)),
        eye("Left"), eye("Right"),
        piece("CheekLeft", [-0.22, 0.3], sprite("Circle", [0.1, 0.06], p.CHEEK, o + 3)),
        piece("CheekRight", [0.22, 0.3], sprite("Circle", [0.1, 0.06], p.CHEEK, o + 3)),
        piece("Mouth", [0, 0.3], polygon(smile, p.INK, o + 3)),
        piece("Gasp", [0, 0.26], sprite("Circle", [0.1, 0.12], p.INK, o + 3), active=False),
        piece("FootLeft", [-0.16, -0.04], rounded([0.18, 0.08], p.INK, 0.04, o)),
        piece("FootRight", [0.16, -0.04], rounded([0.18, 0.08], p.INK, 0.04, o)),
    ])
    dust = obj("Dust", pos=[0, -0.05], components=[comp("ParticleSystem", **dust_particles()),
                                                   pauseable("PauseableParticleSystem", "Effects")])
    hit = obj("Hit", pos=[0, 0.3], layer=LAYER_CHARACTER, components=[box([0.46, 0.56], trigger=True)])
    # Standing on the base as it will stand on every block: 0.3 above a half-unit block's centre.
    return obj("Character", pos=[0, 0.05], layer=LAYER_CHARACTER, components=[
        comp("Character"), body("Kinematic"), pauseable("PauseableRigidbody", "Character")],
        children=[hit, look, dust])


def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def character_animations():
    one = [1, 1, 1]
    face = lambda alive: [
        {"path": "EyeLeft/Pupil", "active": keys((0, alive))},
        {"path": "EyeRight/Pupil", "active": keys((0, alive))},
        {"path": "EyeLeft/Cross", "active": keys((0, not alive))},
        {"path": "EyeRight/Cross", "active": keys((0, not alive))},
        {"path": "Mouth", "active": keys((0, alive))},
        {"path": "Gasp", "active": keys((0, not alive))},
    ]
    blink = keys((0, one), (2.7, one), (2.76, [1, 0.1, 1]), (2.84, one))
    return dict(
        states=[
            {"name": "Idle", "clip": {"length": 3.2, "loop": True, "tracks": face(True) + [
                {"path": "", "scale": keys((0, one), (0.8, [1.03, 0.97, 1]), (1.6, one), (2.4, [1.03, 0.97, 1]),
                                          (3.2, one))},
                {"path": "EyeLeft", "scale": blink}, {"path": "EyeRight", "scale": blink}]}},
            {"name": "Build", "next": "Idle", "clip": {"length": 0.18, "tracks": face(True) + [
                {"path": "", "scale": keys((0, one), (0.05, [1.18, 0.78, 1]), (0.12, [0.94, 1.08, 1]),
                                          (0.18, one))},
                {"path": "EyeLeft", "scale": keys((0, one))}, {"path": "EyeRight", "scale": keys((0, one))}]}},
            # A short shake with a red flush: the block just dropped did not lift the figure.
            {"name": "NotLifted", "next": "Idle", "clip": {"length": 0.3, "tracks": face(True) + [
                {"path": "", "position": keys((0, [0, 0, 0]), (0.05, [-0.09, 0, 0]), (0.1, [0.09, 0, 0]),
                                             (0.15, [-0.06, 0, 0]), (0.2, [0.04, 0, 0]), (0.25, [0, 0, 0]))},
                {"path": "Body", "color": keys((0, p.DANGER), (0.3, p.HERO))},
                {"path": "EyeLeft", "scale": keys((0, one))}, {"path": "EyeRight", "scale": keys((0, one))}]}},
            {"name": "Died", "clip": {"length": 0.4, "tracks": face(False) + [
                {"path": "", "scale": keys((0, [1.25, 0.75, 1]), (0.12, [0.9, 1.15, 1]), (0.3, one))},
                {"path": "Body", "color": keys((0, p.WHITE), (0.15, p.HERO))},
                {"path": "EyeLeft", "scale": keys((0, one))}, {"path": "EyeRight", "scale": keys((0, one))}]}},
        ],
        transitions=[{"trigger": "Build", "from": "", "to": "Build"},
                     {"trigger": "NotLifted", "from": "", "to": "NotLifted"}],
        defaultState="Idle",
    )


def particles(burst, lifetime, speed, direction, spread, gravity, size, colors, duration=0.5):
    """A one-shot burst of particles, played by code."""
    return dict(playOnAwake=False, looping=False, duration=duration, rateOverTime=0,
                bursts=[{"time": 0, "count": burst}], maxParticles=max(64, burst * 2), lifetime=list(lifetime),
                speed=list(speed), direction=direction, spread=spread, gravity=[0, gravity],
                startSize=size[0], endSize=size[1], startColor=colors[0], endColor=colors[1],
                sortingOrder=ORDER_EFFECT)


def dust_particles():
    return particles(10, (0.3, 0.5), (1.2, 2.4), 90, 170, -2.0, (0.2, 0.03), ("#FFFFFFE6", "#FFFFFF00"))


def confetti():
    return particles(110, (1.6, 2.6), (5.0, 10.0), -90, 80, -6.0, (0.26, 0.14), (p.GOLD, "#FF5A5F00"), duration=1.0)


def cameras():
    dropper = obj("Dropper", pos=[0, 5.0], components=[
        comp("Dropper", gameState=ref(GAME), _dropEffect=ref(CAMERA + "/DropEffect", "SimpleAnimation"),
             dropItems=[template_ref("Blocks/Block_Red"), template_ref("Blocks/Block_Blue"),
                        template_ref("Blocks/Block_Yellow"), template_ref("Blocks/Block_Green")],
             gameController=ref(GAME, "GameController"), dropSound=ref("Sounds/Drop"),
             character=ref("Character"))])
    destroyer = obj("DangerDestroyer", pos=[0, -13.0], components=[
        comp("DangerDestroyer"), body("Kinematic"), box([40.0, 2.0], trigger=True)])
    drop_effect = obj("DropEffect", pos=[0, 0], components=[comp("SimpleAnimation", clip={
        "length": 0.25, "tracks": [
            {"path": "Ring", "scale": [{"time": 0, "value": [0.2, 0.2, 1]}, {"time": 0.25, "value": [1.4, 1.4, 1]}],
             "color": [{"time": 0, "value": "#FFFFFFAA"}, {"time": 0.25, "value": "#FFFFFF00"}]}]})],
        children=[obj("Ring", scale=[0.01, 0.01, 1], components=[circle(0.9, "#FFFFFF00", ORDER_EFFECT)])])
    celebration = obj("Celebration", pos=[0, 9.5], components=[comp("Celebrate", _particles=ref(
        CAMERA + "/Celebration/Confetti", "ParticleSystem"))], children=[
        obj("Confetti", components=[comp("ParticleSystem", **confetti()),
                                    pauseable("PauseableParticleSystem", "Effects")])])
    play = obj("PlayCamera", pos=[0, 6.0, -10], components=[
        comp("Camera", orthographicSize=9.6, backgroundColor=p.WORLDS["Meadow"]["bottom"], depth=0, isMain=True,
             clearMode="Nothing", cullingMask=~(1 << backdrop.LAYER_FAR)),
        comp("CameraShaderVignette", vignettePower=VIGNETTE_POWER),
        # Behind the world and level menus only the scenery shows, not the last level played.
        comp("MenuBackdrop", menuState=ref(GAME), menuCullingMask=(1 << LAYER_GROUND)),
        # Sounds pan by where they are across the play column.
        comp("AudioListener", halfWidth=5.4, stereoWidth=0.6),
        comp("CameraController", gameState=ref(GAME), baseTower=ref("Tower", "Tower"),
             gameController=ref(GAME, "GameController"), levelCreator=ref("LevelCreator", "LevelCreator"), zoom=0),
    ], children=[dropper, destroyer, drop_effect, celebration, fall_line()])
    background = obj("BackgroundCamera", pos=[0, 6.0, -10], components=[
        comp("Camera", orthographicSize=9.6, backgroundColor=p.WORLDS["Meadow"]["bottom"], depth=-1, isMain=False,
             cullingMask=1 << backdrop.LAYER_FAR),
        comp("BackgroundCamera"),
        comp("SkyGradient", gameController=ref(GAME, "GameController"), worlds="Worlds",
             bottomColors=[p.WORLDS[w]["bottom"] for w in p.WORLD_ORDER],
             topColors=[p.WORLDS[w]["top"] for w in p.WORLD_ORDER], scenery=backdrop.scenery_refs()),
        comp("SkyHaze"),
    ])
    # Covers the screen (menus included) as a wheel when the game goes back to the title, and
    # opens the game when it comes from there.
    transition = obj("TransitionCamera", components=[
        comp("Camera", enabled=False, orthographicSize=9.6, clearMode="Nothing", depth=100, cullingMask=0,
             overScreenOverlays=True),
        comp("CameraShaderTransitonWheel", shader="wheel", targetCamera=ref("Cameras/TransitionCamera", "Camera"),
             numberOfSections=8, backgroundColor=p.INK, fadeToBackgroundColour=0),
    ])
    return obj("Cameras", children=[play, background, transition])


def fall_line():
    """Kills a character left behind by the climbing view: the top of its trigger is just below
    the view's bottom edge, so the figure dies once it has mostly dropped out of sight."""
    return obj("FallLine", layer=LAYER_HAZARD, components=[
        comp("FollowViewBottom", offset=-1.3), comp("Danger"), body("Kinematic"), box([40.0, 2.0], trigger=True)])


def decoration():
    return obj("Decoration", pos=[0, 4.0], components=[comp("GeneratedEnvironment", _gfxs=[
        template_ref("Decor/Cloud"), template_ref("Decor/Cloud"), template_ref("Decor/Bird"),
        template_ref("Decor/Balloon"), template_ref("Decor/Star")],
        _gameController=ref(GAME, "GameController"))])


def marks():
    template = obj("MarkTemplate", active=False, components=[
        comp("Mark", _text=ref("Marks/MarkTemplate/Tag/Label", "WorldText"), _sound=ref("Sounds/Mark"),
             celebrate=ref("Marks/MarkTemplate", "Celebrate"), character=ref("Character")),
        comp("Celebrate", _particles=ref("Marks/MarkTemplate/Sparkles", "ParticleSystem")),
        # The label steps out of the way of the bar and the times as the climb carries it up.
        comp("HideUnderUI", target=ref("Marks/MarkTemplate/Tag"), area=ref(HUD_TOP, "RectTransform"),
             halfSize=[0.55, 0.26]),
    ], children=[
        piece("Dash%d" % i, [-5.1 + 0.6 * i, 0], rounded([0.36, 0.07], "#FFFFFFA6", 0.035, ORDER_SCENERY + 5))
        for i in range(18)] + [
        obj("Tag", pos=[-4.35, 0.42], children=[
            piece("Pill", [0, 0], rounded([1.1, 0.52], "#26233A73", 0.26, ORDER_SCENERY + 6)),
            obj("Label", components=[comp("WorldText", text="25%", fontSize=0.36, color=p.WHITE,
                                          alignment="Center", bold=True, sortingOrder=ORDER_SCENERY + 7)])]),
        obj("Sparkles", components=[comp("ParticleSystem", **particles(
            30, (0.6, 1.0), (2.5, 4.5), 90, 180, -4.0, (0.18, 0.05), ("#FFFFFFEE", "#FFD23F00"))),
            pauseable("PauseableParticleSystem", "Effects")]),
    ])
    return obj("Marks", components=[comp("MeterMarks", gameState=ref(GAME), _percentMark=ref("Marks/MarkTemplate", "Mark"),
                                         _gameController=ref(GAME, "GameController"))], children=[template])


def music():
    return obj("Music", components=[
        comp("AudioSource", volume=0.55, loop=True, playOnAwake=False, bus="Music", positional=False),
        comp("MusicPlayer", _clips=["music/skyward", "music/updraft"]),
        # Muffles the music while the game is paused.
        comp("AudioLowPassFilter", enabled=False, cutoffFrequency=700),
    ])


def beats():
    """Listens to the music for the scenery that moves with it."""
    return obj(BEATS, components=[comp("BeatDetector")])


def pause():
    """The pause system and the game's pause: the overlay's buttons and the keys drive it."""
    layers = ["pause/" + name for name in PAUSE_LAYERS]
    return obj("Pause", components=[
        comp("PauseManager", allLayers=layers),
        comp("PauseControls", layers=layers, stopsGameTime=True),
        comp("GamePause", controls=ref("Pause", "PauseControls"), overlay="Canvas/PauseOverlay",
             musicFilter=ref("Music", "AudioLowPassFilter"), gameState=ref(GAME),
             gameController=ref(GAME, "GameController")),
    ])


def title_loader():
    """The way back to the title, started from the world menu."""
    return obj("TitleLoader", components=[comp("SceneLoader", _level={"name": "Title"}, _function="None")])


def touch_feedback():
    return obj("Multitouch", components=[comp("TouchFeedback", ringColor="#FFFFFFFF", sortingOrder=ORDER_EFFECT + 10)])


def build_all():
    from menus import canvas
    scene = {"objects": [game_root(), opening(), level_creator(), tower(), character(), cameras(), backdrop.backdrop(),
                         decoration(), marks(), sounds(), music(), beats(), pause(), touch_feedback(), title_loader(),
                         canvas()]}
    write("scenes/Game.scene.json", scene, "The game: menus, one level at a time, the HUD and the overlays.")
