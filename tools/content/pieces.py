"""Templates below Resources/ that segments and the scene share: blocks, blood, bricks,
projectiles and decoration."""

from common import *
import palette as p

BLOCK_SIZE = [1.0, 0.5]


def drop_item(name, visual):
    """A block the player drops: kinematic until it connects and freezes."""
    return obj(name, layer=LAYER_BLOCK, components=[
        comp("DropItem"),
        body("Kinematic"),
        box(BLOCK_SIZE),
    ], children=[visual])


def fixed_block(name, pos, width=1.0, color=p.STONE, collidable_near_camera=False):
    """A block that is part of a segment: static, so new blocks connect to it."""
    components = [comp("DropItem"), body("Static"), box([width, 0.5])]
    visual = rounded([width, 0.5], color, 0.08, ORDER_BLOCK)
    if collidable_near_camera:
        components.append(comp("MakeCollidable"))
        components.append(visual)
        return obj(name, pos=pos, layer=LAYER_BLOCK, components=components)
    return obj(name, pos=pos, layer=LAYER_BLOCK, components=components + [visual])


def build_blocks():
    template("Blocks/Block_Red", drop_item("Block_Red", obj("Look", components=[
        rect(BLOCK_SIZE, p.RED, ORDER_BLOCK)], children=[
        obj("Shine", pos=[0, 0.16], components=[rect([0.9, 0.08], "#FFFFFF55", ORDER_BLOCK + 1)])])),
        "A red brick; every block has the same 1 x 0.5 collider.")
    template("Blocks/Block_Blue", drop_item("Block_Blue", obj("Look", components=[
        rounded(BLOCK_SIZE, p.BLUE, 0.18, ORDER_BLOCK)], children=[
        obj("Dot", pos=[-0.3, 0], components=[circle(0.12, "#FFFFFF88", ORDER_BLOCK + 1)]),
        obj("Dot2", pos=[0.3, 0], components=[circle(0.12, "#FFFFFF88", ORDER_BLOCK + 1)])])))
    template("Blocks/Block_Yellow", drop_item("Block_Yellow", obj("Look", components=[
        polygon([(-0.5, -0.25), (0.5, -0.25), (0.5, 0.15), (0.4, 0.25), (-0.4, 0.25), (-0.5, 0.15)],
                p.YELLOW, ORDER_BLOCK)], children=[
        obj("Band", components=[rect([1.0, 0.08], "#00000022", ORDER_BLOCK + 1)])])))
    template("Blocks/Block_Green", drop_item("Block_Green", obj("Look", components=[
        rect(BLOCK_SIZE, p.GREEN, ORDER_BLOCK)], children=[
        obj("Inset", components=[rounded([0.8, 0.3], "#FFFFFF40", 0.1, ORDER_BLOCK + 1)])])))


def build_effects():
    for i, (size, shape) in enumerate([(0.35, "Circle"), (0.28, "Circle"), (0.42, "Circle")]):
        drops = [obj("Drop%d" % j, pos=[dx, dy], components=[circle(d, p.BLOOD, ORDER_HAZARD + 2)])
                 for j, (dx, dy, d) in enumerate([(0.18, 0.1, 0.12), (-0.15, -0.12, 0.1), (0.05, -0.2, 0.08)][: i + 1])]
        template("Effects/Blood_%d" % (i + 1), obj("Blood", components=[
            sprite(shape, [size, size * 0.8], p.BLOOD, ORDER_HAZARD + 1)], children=drops),
            "A blood splat left on a hazard.")
    template("Towers/Brick", obj("Brick", components=[rect([0.96, 0.46], p.WHITE, 0)]),
             "One brick of a background tower; the tower colours it.")
    template("Towers/BackgroundTower", obj("BackgroundTower", components=[
        comp("SortingGroup", sortingOrder=-60),
        comp("BackgroundTower", _brick=template_ref("Towers/Brick")),
    ]))


def build_projectiles():
    template("Bullets/Cannonball", obj("Cannonball", layer=LAYER_HAZARD, components=[
        comp("Danger", _blood=template_ref("Effects/Blood_1"), _mask=1 << LAYER_HAZARD),
        body("Dynamic", gravityScale=0.6),
        box([0.5, 0.5], trigger=True),
        circle(0.5, p.INK, ORDER_HAZARD),
    ], children=[
        obj("Glow", components=[circle(0.28, p.DANGER, ORDER_HAZARD + 1)]),
        obj("Spark", pos=[0.08, 0.08], components=[circle(0.1, p.GOLD, ORDER_HAZARD + 2)]),
    ]), "A cannon's shot: kills on contact, falls out of play under gravity.")


def build_decor():
    template("Decor/Cloud", obj("Cloud", components=[circle(1.4, p.CLOUD, ORDER_DECOR)], children=[
        obj("Left", pos=[-0.8, -0.2], components=[circle(1.0, p.CLOUD, ORDER_DECOR)]),
        obj("Right", pos=[0.85, -0.15], components=[circle(1.1, p.CLOUD, ORDER_DECOR)]),
        obj("Base", pos=[0, -0.35], components=[rounded([2.6, 0.6], p.CLOUD, 0.3, ORDER_DECOR)]),
    ]))
    template("Decor/Bird", obj("Bird", components=[
        polygon([(-0.35, 0.1), (0, -0.05), (0.35, 0.1), (0, 0.02)], "#1B1B2F99", ORDER_DECOR + 1)]))
    template("Decor/Star", obj("Star", components=[
        polygon(star(5, 0.25, 0.1, 1.5708), "#FFFFFFAA", ORDER_DECOR)]))
    template("Decor/Balloon", obj("Balloon", components=[circle(0.7, "#E94F37CC", ORDER_DECOR + 1)], children=[
        obj("String", pos=[0, -0.7], components=[rect([0.03, 0.8], "#1B1B2F66", ORDER_DECOR)]),
        obj("Shine", pos=[-0.12, 0.12], components=[circle(0.15, "#FFFFFF66", ORDER_DECOR + 2)]),
    ]))


def build_all():
    build_blocks()
    build_effects()
    build_projectiles()
    build_decor()
