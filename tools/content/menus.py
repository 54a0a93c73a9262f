"""The screen-space canvas: world and level menus, overlays, the start message and the HUD."""

from common import *
import palette as p
from scene import GAME, ref, state_item
from ui import element, stretch, image, text, label, button, FONT_BIG, FONT_MID, FONT_SMALL

CANVAS = "Canvas"


def world_button_template():
    template("UI/WorldButton", element("WorldButton", size=(760, 200), components=[
        image(p.WHITE, radius=48), comp("UIButton"), comp("WorldButton", _fill=ref("WorldButton/Fill", "UIImage"))],
        children=[
            element("Fill", anchor_min=(0, 0), anchor_max=(1, 1), size=(-24, -24),
                    components=[image("#44BBA4", radius=36, fill=0.0, raycast=False)]),
            stretch("Caption", components=[text("World", FONT_MID, p.INK)]),
        ]), "A world in the world menu; its fill shows the completed share.")
    template("UI/LevelButton", element("LevelButton", size=(200, 200), components=[
        image(p.WHITE, radius=40), comp("UIButton"), comp("LevelButton", _fill=ref("LevelButton/Fill", "UIImage"))],
        children=[
            element("Fill", anchor_min=(0, 0), anchor_max=(1, 1), size=(-20, -20),
                    components=[image(p.YELLOW, radius=32, fill=0.0, raycast=False)]),
            stretch("Caption", components=[text("1", FONT_BIG, p.INK)]),
        ]), "A level in the level menu, numbered; filled once completed.")


def title():
    return element("Title", anchor_min=(0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(1000, 220), children=[
        stretch("Shadow", components=[text("SKYSTACK", 150, "#1B1B2F55")]),
        element("Text", anchor_min=(0, 0), anchor_max=(1, 1), pos=(-6, 8), components=[text("SKYSTACK", 150, p.WHITE)]),
    ])


def world_menu():
    worlds = element("WorldSelector", anchor_min=(0.5, 0.5), size=(800, 900), pos=(0, -60), components=[
        comp("WorldSelector", _worlds="Worlds", _button=template_ref("UI/WorldButton")),
        comp("VerticalLayoutGroup", spacing=48, childAlignment="UpperCenter"),
    ])
    level_grid = element("Buttons", anchor_min=(0.5, 0.5), size=(760, 700), pos=(0, 40), components=[
        comp("GridLayoutGroup", cellSize=[200, 200], spacing=[80, 60], constraint="FixedColumnCount",
             constraintCount=3, childAlignment="UpperCenter")])
    back = button("Back", "BACK", p.INK, size=(420, 140), pos=(0, -620), components=[comp("MenuButton", id="back")])
    levels = element("LevelSelector", anchor_min=(0, 0), anchor_max=(1, 1), components=[
        comp("LevelSelector", _text=ref(CANVAS + "/Menu/LevelSelector/Total", "UIText"),
             _button=template_ref("UI/LevelButton"), _buttonContainer=ref(CANVAS + "/Menu/LevelSelector/Buttons"),
             _backButton=ref(CANVAS + "/Menu/LevelSelector/Back", "MenuButton")),
    ], children=[
        label("Heading", "PICK A LEVEL", FONT_MID, p.WHITE, pos=(0, 520), size=(900, 120)),
        level_grid,
        label("Total", "", FONT_MID, p.WHITE, pos=(0, -420), size=(900, 110)),
        back,
    ])
    return stretch("Menu", components=[
        state_item("LevelSeletor"),
        comp("LevelSelectorController", _worldSelector=ref(CANVAS + "/Menu/WorldSelector", "WorldSelector"),
             _levelSelector=ref(CANVAS + "/Menu/LevelSelector", "LevelSelector")),
    ], children=[title(), worlds, levels])


def overlay(name, state, heading, color, buttons, component):
    panel = element("Panel", size=(860, 1000), components=[image("#FFFFFFF0", radius=60)], children=[
        label("Heading", heading, FONT_BIG, color, pos=(0, 360), size=(800, 160)),
        label("Time", "", FONT_MID, p.INK, pos=(0, 220), size=(800, 100)),
    ] + [button(caption.title(), caption, c, pos=(0, 40 - 190 * i), components=[
        comp("OverlayButton", action=action)]) for i, (caption, c, action) in enumerate(buttons)])
    return stretch(name, components=[state_item(state), comp(component), image("#1B1B2F88", shape="Rectangle", radius=0)],
                   children=[panel])


def start_message():
    return element("StartMessage", anchor_min=(0.5, 0.5), size=(1000, 200), pos=(0, 300), components=[
        comp("StartMessage", menuState=ref(GAME), showOnState="InLevel",
             _text=ref(CANVAS + "/StartMessage/Name", "UIText"), _levelCreator=ref("LevelCreator", "LevelCreator")),
        comp("SimpleAnimation", clip={"length": 2.2, "tracks": [
            {"path": "Name", "color": [{"time": 0, "value": "#FFFFFF00"}, {"time": 0.3, "value": "#FFFFFFFF"},
                                       {"time": 1.6, "value": "#FFFFFFFF"}, {"time": 2.2, "value": "#FFFFFF00"}],
             "scale": [{"time": 0, "value": [0.6, 0.6, 1]}, {"time": 0.3, "value": [1, 1, 1]}]}]}),
    ], children=[stretch("Name", components=[text("", FONT_BIG, p.WHITE)])])


def hud():
    bar = element("Progress", anchor_min=(0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(900, 36), components=[
        image("#1B1B2F55", radius=18)], children=[
        element("Bar", anchor_min=(0, 0.5), pivot=(0, 0.5), size=(900, 36), components=[image(p.YELLOW, radius=18)])])
    return stretch("HUD", components=[
        state_item("InLevel", ["Success", "Fail"]),
        comp("LevelProgress", gameController=ref(GAME, "GameController"), _bar=ref(CANVAS + "/HUD/Progress/Bar")),
        comp("LevelTime", _text=ref(CANVAS + "/HUD/Time", "UIText"), _gameController=ref(GAME, "GameController")),
        comp("BestLevelTime", gameState=ref(GAME), _text=ref(CANVAS + "/HUD/Best", "UIText"),
             _gameController=ref(GAME, "GameController")),
    ], children=[
        bar,
        element("Time", anchor_min=(0, 1), pivot=(0, 1), pos=(60, -100), size=(400, 90),
                components=[text("0.00s", FONT_MID, p.WHITE, alignment="Left")]),
        element("BestLabel", anchor_min=(1, 1), pivot=(1, 1), pos=(-60, -100), size=(400, 60),
                components=[text("BEST", FONT_SMALL, "#FFFFFFAA", alignment="Right")]),
        element("Best", anchor_min=(1, 1), pivot=(1, 1), pos=(-60, -150), size=(400, 90),
                components=[text("-", FONT_MID, p.WHITE, alignment="Right")]),
    ])


def mute_button():
    return button("Mute", "SOUND", "#1B1B2F88", size=(240, 110), anchor_min=(1, 0), pivot=(1, 0), pos=(-40, 40),
                  components=[comp("MuteButton")])


def canvas():
    world_button_template()
    return obj(CANVAS, layer=LAYER_UI, components=[comp("Canvas", referenceResolution=[1080, 1920])], children=[
        world_menu(),
        hud(),
        start_message(),
        overlay("WinOverlay", "Success", "YOU MADE IT!", p.GREEN,
                [("NEXT", p.GREEN, "Next"), ("RETRY", p.BLUE, "Retry"), ("BACK", p.INK, "Back")], "OverlayWin"),
        overlay("FailOverlay", "Fail", "OUCH!", p.DANGER,
                [("RETRY", p.BLUE, "Retry"), ("BACK", p.INK, "Back")], "OverlayFail"),
        mute_button(),
    ])
