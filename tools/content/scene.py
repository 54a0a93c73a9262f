"""The game scene: state holders, controller, level building, the character and tower,
cameras, menus, overlays, HUD, sound and decoration, wired together."""

from common import *
import palette as p
import ui
from ui import element, stretch, image, text, label, button

GAME = "Game"
CAMERA = "Cameras/PlayCamera"


def ref(path, component=None):
    return {"object": path, "component": component} if component else path


def state_item(show, more=()):
    return comp("MenuStateItem", menuState=ref(GAME), showOnState=show, _showOnStates=list(more))


def sound_bank(name, clip_names, pitch=(0.95, 1.05), cooldown=0.0, volume=0.8):
    """A RandomSound with one AudioSource child per variant."""
    variants = [obj("%s_%d" % (name, i), components=[
        comp("AudioSource", clip=clip, volume=volume, playOnAwake=False, bus="Effects")])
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
        sound_bank("Click", ["button_click", "button_click#2"], pitch=(0.95, 1.05)),
    ])


def game_root():
    return obj(GAME, components=[
        comp("GameState", _state="None"),
        comp("MenuState", _state="None"),
        comp("RestartController"),
        comp("DebugRestart"),
        comp("GameController", gameState=ref(GAME), dieSound=ref("Sounds/Die"), _completeSound=ref("Sounds/Win"),
             _celebrate=ref(CAMERA + "/Celebration"), _worlds="Worlds"),
        comp("MuteToggle"),
    ])


def level_creator():
    return obj("LevelCreator", pos=[0, 0], components=[
        comp("LevelCreator", levelCacher=ref("LevelCreator"), levelRandomizer=ref("LevelCreator"),
             segments="Segments", levelData="Meadow_1"),
        comp("LevelCacher"),
        comp("LevelRandomizer"),
    ])


def tower():
    base = obj("Base", pos=[0, -0.5], layer=LAYER_BLOCK, components=[
        comp("DropItem"), body("Static"), box([6.0, 1.0]),
        rounded([6.0, 1.0], p.STONE, 0.12, ORDER_BLOCK)], children=[
        obj("Ground", pos=[0, -4.0], components=[rect([14.0, 7.0], p.STONE, ORDER_BLOCK - 1)]),
        obj("Grass", pos=[0, 0.45], components=[rect([6.0, 0.12], p.GREEN, ORDER_BLOCK + 1)]),
    ])
    return obj("Tower", components=[
        comp("Tower", gameState=ref(GAME), backgroundTower=template_ref("Towers/BackgroundTower"),
             _backgroundTowerColorStart="#FFFFFF59", _backgroundTowerColorEnd="#FFFFFF10",
             _gameController=ref(GAME, "GameController")),
    ], children=[base])


def character():
    eye = lambda side: obj("Eye" + side, pos=[0.12 * (1 if side == "Right" else -1), 0.42], components=[
        circle(0.17, p.WHITE, ORDER_CHARACTER + 1)], children=[
        obj("Pupil", pos=[0.02, -0.01], components=[circle(0.08, p.INK, ORDER_CHARACTER + 2)])])
    look = obj("Look", components=[comp("Animator", **character_animations())], children=[
        obj("Body", pos=[0, 0.3], components=[rounded([0.6, 0.66], "#FF6F59", 0.22, ORDER_CHARACTER)]),
        obj("Belly", pos=[0, 0.18], components=[rounded([0.36, 0.26], "#FFD6BA", 0.12, ORDER_CHARACTER + 1)]),
        eye("Left"), eye("Right"),
        obj("Mouth", pos=[0, 0.28], components=[rounded([0.16, 0.05], p.INK, 0.025, ORDER_CHARACTER + 2)]),
        obj("Cheeks", pos=[0, 0.33], components=[circle(0.01, "#00000000", ORDER_CHARACTER)]),
    ])
    dust = obj("Dust", pos=[0, -0.05], components=[comp("ParticleSystem", **dust_particles())])
    hit = obj("Hit", pos=[0, 0.3], layer=LAYER_CHARACTER, components=[box([0.46, 0.56], trigger=True)])
    return obj("Character", pos=[0, 0.3], layer=LAYER_CHARACTER, components=[
        comp("Character"), body("Kinematic")], children=[hit, look, dust])


def character_animations():
    def squash(scale_y):
        return [{"time": 0, "value": [1, 1, 1]}, {"time": 0.06, "value": [1.15, scale_y, 1]},
                {"time": 0.16, "value": [1, 1, 1]}]
    return dict(
        states=[
            {"name": "Build", "clip": {"length": 0.16, "tracks": [{"path": "", "scale": squash(0.8)}]}},
            {"name": "Died", "clip": {"length": 0.4, "tracks": [
                {"path": "Mouth", "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [0.7, 3, 1]}]},
                {"path": "EyeLeft/Pupil", "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [1.6, 0.3, 1]}]},
                {"path": "EyeRight/Pupil", "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [1.6, 0.3, 1]}]},
            ]}},
        ],
        transitions=[{"trigger": "Build", "from": "", "to": "Build"}],
        defaultState="Build",
    )


def particles(burst, lifetime, speed, direction, spread, gravity, size, colors, duration=0.5):
    """A one-shot burst of particles, played by code."""
    return dict(playOnAwake=False, looping=False, duration=duration, rateOverTime=0,
                bursts=[{"time": 0, "count": burst}], maxParticles=max(64, burst * 2), lifetime=list(lifetime),
                speed=list(speed), direction=direction, spread=spread, gravity=[0, gravity],
                startSize=size[0], endSize=size[1], startColor=colors[0], endColor=colors[1],
                sortingOrder=ORDER_EFFECT)


def dust_particles():
    return particles(8, (0.3, 0.5), (1.0, 2.0), 90, 160, -2.0, (0.16, 0.02), ("#FFFFFFCC", "#FFFFFF00"))


def confetti():
    return particles(90, (1.6, 2.4), (5.0, 9.0), -90, 70, -6.0, (0.22, 0.12), (p.GOLD, "#E94F3700"), duration=1.0)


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
        obj("Confetti", components=[comp("ParticleSystem", **confetti())])])
    play = obj("PlayCamera", pos=[0, 6.0, -10], components=[
        comp("Camera", orthographicSize=9.6, backgroundColor=p.WORLDS["Meadow"][0], depth=0, isMain=True,
             clearMode="Nothing"),
        comp("CameraController", gameState=ref(GAME), baseTower=ref("Tower", "Tower"),
             gameController=ref(GAME, "GameController"), levelCreator=ref("LevelCreator", "LevelCreator"), zoom=0),
    ], children=[dropper, destroyer, drop_effect, celebration])
    background = obj("BackgroundCamera", pos=[0, 6.0, -10], components=[
        comp("Camera", orthographicSize=9.6, backgroundColor=p.WORLDS["Meadow"][0], depth=-1, isMain=False,
             cullingMask=1 << 3),
        comp("BackgroundCamera"),
        comp("SkyGradient", gameController=ref(GAME, "GameController"), worlds="Worlds",
             bottomColors=[p.WORLDS[w][0] for w in ("Meadow", "Canyon", "Storm")],
             topColors=[p.WORLDS[w][1] for w in ("Meadow", "Canyon", "Storm")]),
    ])
    return obj("Cameras", children=[play, background])


def backdrop():
    """Far scenery drawn by the background camera (layer 3)."""
    hills = [obj("Hill%d" % i, pos=[x, -8.2], layer=3, components=[circle(d, c, ORDER_DECOR - 10)])
             for i, (x, d, c) in enumerate([(-4, 9, "#6BBF5988"), (4.5, 11, "#4C9F4388"), (0, 7, "#8FD16A88")])]
    sun = obj("Sun", pos=[3.0, 6.0], layer=3, components=[circle(2.4, "#FFFFFF55", ORDER_DECOR - 11)])
    return obj("Backdrop", pos=[0, 6.0], children=hills + [sun])


def decoration():
    return obj("Decoration", pos=[0, 4.0], components=[comp("GeneratedEnvironment", _gfxs=[
        template_ref("Decor/Cloud"), template_ref("Decor/Cloud"), template_ref("Decor/Bird"),
        template_ref("Decor/Balloon"), template_ref("Decor/Star")],
        _gameController=ref(GAME, "GameController"))])


def marks():
    template = obj("MarkTemplate", active=False, components=[
        comp("Mark", _text=ref("Marks/MarkTemplate/Label", "WorldText"), _sound=ref("Sounds/Mark"),
             celebrate=ref("Marks/MarkTemplate", "Celebrate"), character=ref("Character")),
        comp("Celebrate", _particles=ref("Marks/MarkTemplate/Sparkles", "ParticleSystem")),
    ], children=[
        obj("Line", components=[rect([10.8, 0.06], "#FFFFFF88", ORDER_SCENERY + 5)]),
        obj("Label", pos=[-4.4, 0.35], components=[comp("WorldText", text="25%", fontSize=0.5, color=p.WHITE,
                                                         alignment="Left", bold=True, sortingOrder=ORDER_SCENERY + 6)]),
        obj("Sparkles", components=[comp("ParticleSystem", **particles(
            30, (0.6, 1.0), (2.5, 4.5), 90, 180, -4.0, (0.18, 0.05), ("#FFFFFFEE", "#FFD16600")))]),
    ])
    return obj("Marks", components=[comp("MeterMarks", gameState=ref(GAME), _percentMark=ref("Marks/MarkTemplate", "Mark"),
                                         _gameController=ref(GAME, "GameController"))], children=[template])


def music():
    return obj("Music", components=[
        comp("AudioSource", volume=0.55, loop=True, playOnAwake=False, bus="Music"),
        comp("MusicPlayer", _clips=["music/skyward", "music/updraft"]),
    ])


def build_all():
    from menus import canvas
    scene = {"objects": [game_root(), level_creator(), tower(), character(), cameras(), backdrop(),
                         decoration(), marks(), sounds(), music(), canvas()]}
    write("scenes/Game.scene.json", scene, "The game: menus, one level at a time, the HUD and the overlays.")
