"""The screen-space canvas: world and level menus, overlays, the start message and the HUD."""

from common import *
import palette as p
from scene import GAME, state_item
from ui import (element, stretch, column, image, text, label, button, raised, face_area, ref, FONT_HUGE, FONT_BIG,
                FONT_MID, FONT_SMALL, FONT_TINY, LIP)

CANVAS = "Canvas"
MENU = CANVAS + "/Menu"
CARD_LIP = "#D5CDEB"


def world_button_template():
    looks, parts = raised("WorldButton", p.PANEL, 44, lip=CARD_LIP)
    template("UI/WorldButton", element("WorldButton", size=(780, 200), components=looks + [
        comp("WorldButton", _fill=ref("WorldButton/Fill", "UIImage"))],
        children=parts + [
            face_area("Fill", inset=14, components=[image(p.WORLD_FILL, radius=32, fill=0.0, raycast=False)]),
            face_area("Caption", components=[text("World", FONT_MID, p.INK)]),
            element("Go", anchor_min=(1, 0.5), pivot=(1, 0.5), pos=(-34, LIP / 2), size=(104, 104), components=[
                image(p.BUTTON_RETRY, shape="Circle", raycast=False)], children=[
                stretch("Arrow", pos=(5, 2), components=[text("\u25B6", FONT_SMALL, p.WHITE)])]),
        ]), "A world in the world menu; its fill shows the completed share.")
    looks, parts = raised("LevelButton", p.PANEL, 40, lip=CARD_LIP)
    template("UI/LevelButton", element("LevelButton", size=(200, 200), components=looks + [
        comp("LevelButton", _fill=ref("LevelButton/Fill", "UIImage"))],
        children=parts + [
            face_area("Fill", inset=12, components=[image(p.LEVEL_DONE, radius=30, fill=0.0, raycast=False)]),
            face_area("Caption", components=[text("1", FONT_BIG, p.INK)]),
        ]), "A level in the level menu, numbered; filled once completed.")


def hero_face(name, size, alive=True, **place):
    """The character's face, drawn with UI shapes: for the logo and the overlays."""
    s = size / 100.0
    eye = lambda side: element("Eye" + side, pos=(side_x(side) * 22 * s, 10 * s), size=(30 * s, 32 * s), components=[
        image(p.WHITE, shape="Circle", raycast=False)], children=[
        element("Pupil", pos=(2 * s, 2 * s), size=(15 * s, 15 * s), components=[
            image(p.INK, shape="Circle", raycast=False)])]) if alive else \
        element("Eye" + side, pos=(side_x(side) * 22 * s, 12 * s), size=(40 * s, 40 * s), components=[
            text("\u00D7", 46 * s, p.INK)])
    mouth = element("Mouth", pos=(0, -16 * s), size=((18 if alive else 14) * s, (8 if alive else 14) * s),
                    components=[image(p.INK, shape="Circle" if not alive else "RoundedRectangle", radius=4 * s,
                                      raycast=False)])
    return element(name, size=(size, size), components=[image(p.INK, radius=34 * s, raycast=False)], children=[
        stretch("Body", inset=7 * s, components=[image(p.HERO, radius=28 * s, raycast=False)]),
        element("Belly", pos=(0, -30 * s), size=(44 * s, 22 * s), components=[
            image(p.HERO_BELLY, shape="Circle", raycast=False)]),
        eye("Left"), eye("Right"), mouth,
        element("CheekLeft", pos=(-32 * s, -8 * s), size=(12 * s, 7 * s), components=[
            image(p.CHEEK, shape="Circle", raycast=False)]),
        element("CheekRight", pos=(32 * s, -8 * s), size=(12 * s, 7 * s), components=[
            image(p.CHEEK, shape="Circle", raycast=False)]),
    ], **place)


def side_x(side):
    return 1 if side == "Right" else -1


def logo():
    """A little tower of blocks with the character on top."""
    blocks = []
    for i, (color, dx) in enumerate([(p.RED, 0), (p.BLUE, 14), (p.YELLOW, -10)]):
        blocks.append(element("Block%d" % i, pos=(dx, -118 + 78 * i), size=(190, 76), components=[
            image(p.shade(color, 0.78), radius=14, raycast=False)], children=[
            element("Face", pos=(0, 6), size=(190, 64), components=[image(color, radius=14, raycast=False)]),
            element("Shine", pos=(0, 24), size=(150, 10), components=[image(p.SHINE, radius=5, raycast=False)])]))
    hero = hero_face("Hero", 130, pos=(-6, 104))
    # The character hops to the music's beat.
    hero["components"] += [comp("SimpleAnimation", clip=HOP, playAutomatically=False), comp("AnimateToBeat")]
    return element("Logo", anchor_min=(0.5, 1), pivot=(0.5, 1), pos=(0, -90), size=(320, 340),
                   children=blocks + [hero])


HOP = {"length": 0.3, "tracks": [{"path": "", "position": [
    {"time": 0, "value": [0, 0, 0]}, {"time": 0.1, "value": [0, 16, 0]}, {"time": 0.3, "value": [0, 0, 0]}]}]}


def title():
    return element("Title", anchor_min=(0.5, 1), pivot=(0.5, 1), pos=(0, -440), size=(1000, 190), children=[
        stretch("Shadow", pos=(0, -10), components=[text("SKYSTACK", FONT_HUGE, "#26233A73")]),
        stretch("Text", components=[text("SKYSTACK", FONT_HUGE, p.WHITE)]),
        element("Tagline", anchor_min=(0.5, 0), pivot=(0.5, 1), pos=(0, -4), size=(1000, 60), components=[
            text("STACK  \u00B7  CLIMB  \u00B7  SURVIVE", FONT_TINY, "#FFFFFFE6")]),
    ])


def world_menu():
    worlds = element("WorldSelector", anchor_min=(0.5, 0.5), size=(800, 720), pos=(0, -150), components=[
        comp("WorldSelector", _worlds="Worlds", _button=template_ref("UI/WorldButton")),
        comp("VerticalLayoutGroup", spacing=44, childAlignment="UpperCenter"),
    ])
    level_grid = element("Buttons", anchor_min=(0.5, 0.5), size=(720, 440), pos=(0, -120), components=[
        comp("GridLayoutGroup", cellSize=[200, 200], spacing=[60, 40], constraint="FixedColumnCount",
             constraintCount=3, childAlignment="UpperCenter")])
    path = MENU + "/LevelSelector"
    back = button("Back", "\u25C0 BACK", p.BUTTON_BACK, path=path, size=(300, 120), anchor_min=(0, 1),
                  pivot=(0, 1), pos=(40, -40), font=FONT_SMALL, components=[comp("MenuButton", id="back")])
    total = element("TotalPill", pos=(0, -410), size=(560, 96), components=[
        image("#26233A73", radius=48, raycast=False)], children=[
        element("Label", anchor_min=(0, 0), anchor_max=(1, 1), pos=(40, 0), size=(-80, 0), components=[
            text("TOTAL", FONT_TINY, "#FFFFFFB3", alignment="Left")])])
    levels = element("LevelSelector", anchor_min=(0, 0), anchor_max=(1, 1), components=[
        comp("LevelSelector", _text=ref(path + "/Total", "UIText"),
             _button=template_ref("UI/LevelButton"), _buttonContainer=ref(path + "/Buttons"),
             _backButton=ref(path + "/Back", "MenuButton")),
    ], children=[
        element("Panel", pos=(0, -140), size=(880, 700), components=[image("#26233A40", radius=60, raycast=False)]),
        label("Heading", "PICK A LEVEL", FONT_SMALL, p.WHITE, pos=(0, 145), size=(800, 80)),
        level_grid,
        total,
        label("Total", "", FONT_SMALL, p.WHITE, alignment="Right", pos=(0, -410), size=(480, 96)),
        back,
    ])
    # Shown with the world menu, where the level menu has its own BACK.
    title_back = stretch("TitleBack", components=[
        comp("BackToTitle", loader=ref("TitleLoader", "SceneLoader"), button=ref(MENU + "/TitleBack/Back", "MenuButton"),
             menu=ref(MENU + "/WorldSelector"))], children=[
        button("Back", "\u25C0 BACK", p.BUTTON_BACK, path=MENU + "/TitleBack", size=(300, 120), anchor_min=(0, 1),
               pivot=(0, 1), pos=(40, -40), font=FONT_SMALL, components=[comp("MenuButton", id="title")])])
    return column("Menu", components=[
        state_item("LevelSeletor"),
        comp("LevelSelectorController", _worldSelector=ref(MENU + "/WorldSelector", "WorldSelector"),
             _levelSelector=ref(MENU + "/LevelSelector", "LevelSelector")),
    ], children=[logo(), title(), worlds, levels, title_back])


def menu_fade():
    """Darkens the sky behind the logo across the whole screen."""
    return element("MenuFade", anchor_min=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 1100), components=[
        state_item("LevelSeletor"), image("#26233AB3", shape="Rectangle", raycast=False, texture="ui/fade")])


def confetti_dots(top):
    """Still confetti around the win badge, whose centre is `top` above the panel's."""
    colors = [p.RED, p.BLUE, p.YELLOW, p.GREEN, p.HERO, p.YELLOW]
    spots = [(-250, 20, 26), (-190, 90, 18), (220, 70, 24), (280, 0, 16), (-300, -60, 14), (170, 140, 14)]
    return [element("Confetti%d" % i, pos=(x, top + y), size=(d, d), components=[
        image(colors[i], shape="Circle", raycast=False)]) for i, (x, y, d) in enumerate(spots)]


def overlay(name, state, heading, subtitle, color, buttons, component, alive, scrim, fields=None, extra=()):
    path = CANVAS + "/" + name + "/Panel"
    height = 440 + 185 * len(buttons)
    top = height / 2
    panel = element("Panel", pos=(0, -20), size=(860, height), components=[image(p.PANEL, radius=64, raycast=False)],
                    children=(confetti_dots(top) if alive else []) + [
        element("Badge", pos=(0, top), size=(250, 250), components=[image(p.PANEL, shape="Circle", raycast=False)],
                children=[hero_face("Hero", 180, alive=alive)]),
        label("Heading", heading, FONT_BIG, color, pos=(0, top - 220), size=(820, 130)),
        label("Subtitle", subtitle, FONT_SMALL, "#26233A99", pos=(0, top - 320), size=(820, 70)),
    ] + [e(top) for e in extra] + [button(caption.title(), caption, c, path=path, size=(560, 150), pos=(0, top - 470 - 185 * i), components=[
        comp("OverlayButton", action=action)]) for i, (caption, c, action) in enumerate(buttons)])
    return stretch(name, components=[state_item(state), comp(component, **(fields or {})),
                                     image(scrim, shape="Rectangle", radius=0)], children=[panel])


def win_overlay():
    """The win card; its subtitle is the attempt's time, and a ribbon on the badge marks a record."""
    path = CANVAS + "/WinOverlay/Panel"
    ribbon = lambda top: element("NewBest", pos=(0, top - 120), size=(300, 70), active=False, components=[
        image(p.GOLD, radius=35, raycast=False)], children=[
        stretch("Caption", components=[text("NEW BEST", FONT_SMALL, p.INK)])])
    return overlay("WinOverlay", "Success", "YOU MADE IT!", "TIME 0.00s", p.BUTTON_GO,
                   [("NEXT", p.BUTTON_GO, "Next"), ("RETRY", p.BUTTON_RETRY, "Retry"), ("BACK", p.BUTTON_BACK, "Back")],
                   "OverlayWin", alive=True, scrim=p.SCRIM_LIGHT,
                   fields=dict(_gameController=ref(GAME, "GameController"), _time=ref(path + "/Subtitle", "UIText"),
                               _newBest=ref(path + "/NewBest")), extra=[ribbon])


def pause_overlay():
    """Shown by the game's pause (not by a menu state), inactive until then."""
    name = "PauseOverlay"
    path = CANVAS + "/" + name + "/Panel"
    buttons = [("RESUME", p.BUTTON_GO, "Resume"), ("RETRY", p.BUTTON_RETRY, "Retry"), ("BACK", p.BUTTON_BACK, "Back")]
    height = 300 + 185 * (len(buttons) + 1)
    top = height / 2
    panel = element("Panel", pos=(0, -20), size=(860, height), components=[image(p.PANEL, radius=64, raycast=False)],
                    children=[
        label("Heading", "PAUSED", FONT_BIG, p.INK, pos=(0, top - 110), size=(820, 130)),
        label("Hint", "Your climb waits right here.", FONT_SMALL, "#26233A99", pos=(0, top - 200), size=(820, 70)),
    ] + [button(caption.title(), caption, c, path=path, size=(560, 150), pos=(0, top - 340 - 185 * i), components=[
        comp("PauseButton", action=action)]) for i, (caption, c, action) in enumerate(buttons)] + [
        button("Sound", "SOUND", p.HERO, path=path, size=(560, 150), pos=(0, top - 340 - 185 * len(buttons)),
               components=[comp("MuteButton")])])
    return stretch(name, components=[image(p.SCRIM, shape="Rectangle", radius=0)], children=[panel], active=False)


def pause_button():
    """Top middle, between the time and the best time, while a level is played."""
    bar = lambda name, x: element(name, pos=(x, 0), size=(18, 56), components=[
        image(p.WHITE, radius=6, raycast=False)])
    return element("PauseButton", anchor_min=(0.5, 1), pivot=(0.5, 1), pos=(0, -112), size=(140, 140), components=[
        state_item("InLevel"), image("#FFFFFF4D", radius=36),
        comp("UIButton", targetGraphic=ref(CANVAS + "/PauseButton/Face", "UIImage")),
        comp("PauseButton", action="TooglePause")], children=[
        stretch("Face", inset=4, components=[image("#26233AB3", radius=32, raycast=False)]),
        bar("Left", -17), bar("Right", 17)])


def start_message():
    fade = lambda color: [{"time": 0, "value": p.with_alpha(color, 0)}, {"time": 0.3, "value": color},
                          {"time": 1.7, "value": color}, {"time": 2.2, "value": p.with_alpha(color, 0)}]
    plate = "#26233A59"
    return element("StartMessage", anchor_min=(0.5, 0.5), size=(1000, 200), pos=(0, 300), components=[
        comp("StartMessage", menuState=ref(GAME), showOnState="InLevel",
             _text=ref(CANVAS + "/StartMessage/Name", "UIText"), _levelCreator=ref("LevelCreator", "LevelCreator")),
        comp("SimpleAnimation", clip={"length": 2.2, "tracks": [
            {"path": "Plate", "color": [{"time": t, "value": p.with_alpha(plate[:7], a * 0.35)}
                                        for t, a in ((0, 0), (0.3, 1), (1.7, 1), (2.2, 0))]},
            {"path": "Name", "color": fade(p.WHITE),
             "scale": [{"time": 0, "value": [0.6, 0.6, 1]}, {"time": 0.3, "value": [1, 1, 1]}]},
            {"path": "Hint", "color": fade("#FFFFFFD9")}]}),
    ], children=[
        element("Plate", size=(880, 250), pos=(0, -20), components=[image(plate, radius=60, raycast=False)]),
        stretch("Name", components=[text("", FONT_BIG, p.WHITE)]),
        element("Hint", pos=(0, -100), size=(900, 60), components=[text("TAP TO DROP A BLOCK", FONT_TINY, p.WHITE)]),
    ])


def hud():
    hud_path = CANVAS + "/HUD"
    bar = element("Progress", anchor_min=(0.5, 1), pivot=(0.5, 1), pos=(-30, -44), size=(820, 34), components=[
        image("#26233A59", radius=17, raycast=False)], children=[
        element("Bar", anchor_min=(0, 0.5), pivot=(0, 0.5), size=(820, 34), components=[
            image(p.GOLD, radius=17, raycast=False)])])
    goal = element("Goal", anchor_min=(0.5, 1), pivot=(0.5, 0.5), pos=(435, -61), size=(64, 64), components=[
        image(p.INK, shape="Circle", raycast=False)], children=[
        element("Flag", pos=(4, 4), size=(26, 20), components=[image(p.GOLD, shape="Rectangle", raycast=False)]),
        element("Pole", pos=(-10, -2), size=(5, 34), components=[image(p.WHITE, shape="Rectangle", raycast=False)])])
    pill = lambda name, anchor, x: element(name, anchor_min=(anchor, 1), pivot=(anchor, 1), pos=(x, -112),
                                           size=(300, 140), components=[image("#26233AB3", radius=36, raycast=False)])
    return column("HUD", components=[
        state_item("InLevel", ["Success", "Fail"]),
        comp("LevelProgress", gameController=ref(GAME, "GameController"), _bar=ref(hud_path + "/Progress/Bar")),
        comp("LevelTime", _text=ref(hud_path + "/Time", "UIText"), _gameController=ref(GAME, "GameController")),
        comp("BestLevelTime", gameState=ref(GAME), _text=ref(hud_path + "/Best", "UIText"),
             _gameController=ref(GAME, "GameController")),
    ], children=[
        element("TopBand", anchor_min=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 270)),
        bar, goal,
        pill("TimePill", 0, 44), pill("BestPill", 1, -44),
        element("TimeLabel", anchor_min=(0, 1), pivot=(0, 1), pos=(84, -124), size=(260, 44),
                components=[text("TIME", FONT_TINY, "#FFFFFFB3", alignment="Left")]),
        element("Time", anchor_min=(0, 1), pivot=(0, 1), pos=(80, -164), size=(260, 76),
                components=[text("0.00s", FONT_MID, p.WHITE, alignment="Left")]),
        element("BestLabel", anchor_min=(1, 1), pivot=(1, 1), pos=(-84, -124), size=(260, 44),
                components=[text("BEST", FONT_TINY, "#FFFFFFB3", alignment="Right")]),
        element("Best", anchor_min=(1, 1), pivot=(1, 1), pos=(-80, -164), size=(260, 76),
                components=[text("-", FONT_MID, p.WHITE, alignment="Right")]),
    ])


def mute_button():
    # A light rim keeps the dark pill visible on the darkest ground.
    path = CANVAS + "/MuteColumn/Mute"
    return column("MuteColumn", children=[
        element("Mute", anchor_min=(1, 0), pivot=(1, 0), pos=(-40, 40), size=(220, 96), components=[
            image("#FFFFFF4D", radius=48), comp("UIButton", targetGraphic=ref(path + "/Face", "UIImage")),
            comp("MuteButton")], children=[
            stretch("Face", inset=4, components=[image("#26233AB3", radius=44, raycast=False)]),
            stretch("Caption", components=[text("SOUND", FONT_TINY, p.WHITE)])])])


def canvas():
    world_button_template()
    # Expand keeps the whole 1080 x 1920 design on every screen; columns keep corners near the play area.
    return obj(CANVAS, layer=LAYER_UI, components=[
        comp("Canvas", referenceResolution=[1080, 1920], screenMatchMode="Expand")], children=[
        menu_fade(),
        world_menu(),
        start_message(),
        win_overlay(),
        overlay("FailOverlay", "Fail", "OUCH!", "The tower came down.", p.DANGER,
                [("RETRY", p.BUTTON_RETRY, "Retry"), ("BACK", p.BUTTON_BACK, "Back")], "OverlayFail", alive=False, scrim=p.SCRIM),
        pause_overlay(),
        # Above the overlays' shade, so the time of the run stays readable on them.
        hud(),
        pause_button(),
        mute_button(),
    ])
