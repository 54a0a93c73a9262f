"""Templates below Resources/ that segments and the scene share: blocks, blood, bricks,
projectiles and decoration."""

from common import *
from looks import piece, shaded_box
import palette as p

BLOCK_SIZE = [1.0, 0.5]


def knock(name):
    """A falling block's knock on whatever it hits, as loud as it falls fast. Armed only once the
    block falls (the tower collapses): frozen blocks touched by the character stay quiet."""
    variants = ["%s/Knock/Knock%d" % (name, i) for i in range(2)]
    return obj("Knock", layer=LAYER_IGNORE_CASTS, active=False, components=[
        box([BLOCK_SIZE[0] + 0.06, BLOCK_SIZE[1] + 0.06], trigger=True),
        comp("CollisionSoundWithCooldown", _sounds=variants, _cooldownTime=0.12, _pitchMin=0.9, _pitchMax=1.1,
             speedRigidbody=name, _maxVelocity=9.0),
    ], children=[obj("Knock%d" % i, components=[
        comp("AudioSource", clip="knock" if i == 0 else "knock#2", volume=0.0, playOnAwake=False),
        pauseable("PauseableSound", "Sounds")]) for i in range(2)])


def drop_item(name, visual):
    """A block the player drops: kinematic until it connects and freezes."""
    return obj(name, layer=LAYER_BLOCK, components=[
        comp("DropItem"),
        body("Kinematic"),
        box(BLOCK_SIZE),
        comp("ArmWhenFalling", target=name + "/Knock"),
    ], children=[visual, knock(name)])


def fixed_block(name, pos, width=1.0, color=p.STONE, collidable_near_camera=False):
    """A block that is part of a segment: static, so new blocks connect to it."""
    components = [comp("DropItem"), body("Static"), box([width, 0.5])]
    if collidable_near_camera:
        # MakeCollidable fades this sprite while the ledge cannot be hit; the faint dashes stay
        # and mark where it will be.
        components.append(comp("MakeCollidable"))
        components.append(rounded([width, 0.5], color, 0.12, ORDER_BLOCK))
        return obj(name, pos=pos, layer=LAYER_BLOCK, components=components, children=[
            piece("Dash%d" % i, [-width / 2 + 0.35 + i * 0.6, 0], rounded([0.3, 0.1], "#FFFFFF4D", 0.05,
                                                                          ORDER_BLOCK + 1))
            for i in range(int((width - 0.1) / 0.6))])
    # Stone, topped with the segment's colour, so fixed blocks never pass for dropped ones.
    base, children = shaded_box([width, 0.5], p.STONE, p.STONE_DARK, ORDER_BLOCK, radius=0.1)
    top = color if color != p.STONE else p.STONE_LIGHT
    children.append(piece("Top", [0, 0.17], rounded([width, 0.16], top, 0.08, ORDER_BLOCK + 3)))
    studs = [piece("Stud%d" % i, [x, -0.05], circle(0.09, "#00000030", ORDER_BLOCK + 3))
             for i, x in enumerate(_spread(width))]
    return obj(name, pos=pos, layer=LAYER_BLOCK, components=components + [base], children=children + studs)


def _spread(width):
    """Evenly spaced x positions across a fixed block, about one per half unit."""
    count = max(2, int(width / 0.5))
    step = (width - 0.3) / (count - 1)
    return [-width / 2 + 0.15 + step * i for i in range(count)]


def block(name, color, dark, details=(), radius=0.0):
    base, children = shaded_box(BLOCK_SIZE, color, dark, ORDER_BLOCK, radius)
    return drop_item(name, obj("Look", components=[base], children=children + list(details)))


def build_blocks():
    joint = lambda i, x, y, h: piece("Joint%d" % i, [x, y], rect([0.04, h], p.RED_DARK, ORDER_BLOCK + 3))
    template("Blocks/Block_Red", block("Block_Red", p.RED, p.RED_DARK, [
        piece("Mortar", [0, 0.03], rect([1.0, 0.04], p.RED_DARK, ORDER_BLOCK + 3)),
        joint(0, 0.1, 0.14, 0.18), joint(1, -0.3, -0.08, 0.18), joint(2, 0.35, -0.08, 0.18),
    ]), "A red brick; every block has the same 1 x 0.5 collider.")
    template("Blocks/Block_Blue", block("Block_Blue", p.BLUE, p.BLUE_DARK, [
        piece("Rivet%d" % i, [x, 0.03], circle(0.11, "#FFFFFF99", ORDER_BLOCK + 3))
        for i, x in enumerate((-0.32, 0.32))] + [
        piece("Slot", [0, 0.03], rounded([0.32, 0.08], p.BLUE_DARK, 0.04, ORDER_BLOCK + 3))], radius=0.14))
    template("Blocks/Block_Yellow", drop_item("Block_Yellow", obj("Look", components=[
        polygon([(-0.5, -0.25), (0.5, -0.25), (0.5, 0.13), (0.38, 0.25), (-0.38, 0.25), (-0.5, 0.13)],
                p.YELLOW_DARK, ORDER_BLOCK)], children=[
        piece("Face", [0, 0], polygon([(-0.5, -0.17), (0.5, -0.17), (0.5, 0.13), (0.38, 0.25), (-0.38, 0.25),
                                       (-0.5, 0.13)], p.YELLOW, ORDER_BLOCK + 1)),
        piece("Shine", [0, 0.17], rounded([0.7, 0.045], p.SHINE, 0.02, ORDER_BLOCK + 2)),
        piece("Band", [0, 0.0], rect([1.0, 0.09], "#FFFFFF40", ORDER_BLOCK + 2)),
    ])))
    template("Blocks/Block_Green", block("Block_Green", p.GREEN, p.GREEN_DARK, [
        piece("Inset", [0, 0.03], rounded([0.72, 0.22], "#FFFFFF40", 0.08, ORDER_BLOCK + 3)),
        piece("InsetShade", [0, -0.05], rounded([0.6, 0.04], "#00000020", 0.02, ORDER_BLOCK + 4)),
    ]))


def build_effects():
    # Splats sit above every hazard part and below the character.
    splats = [
        (0.34, [(0.2, 0.08, 0.12), (-0.18, -0.1, 0.09)]),
        (0.3, [(0.19, 0.12, 0.1), (-0.16, -0.13, 0.11), (0.04, -0.22, 0.07)]),
        (0.42, [(0.24, 0.05, 0.14), (-0.2, 0.16, 0.09), (-0.1, -0.24, 0.1), (0.16, -0.2, 0.06)]),
    ]
    for i, (size, drops) in enumerate(splats):
        children = [piece("Drop%d" % j, [dx, dy], circle(d, p.BLOOD, ORDER_HAZARD + 8))
                    for j, (dx, dy, d) in enumerate(drops)]
        children.append(piece("Dark", [-0.04, -0.03], circle(size * 0.55, p.BLOOD_DARK, ORDER_HAZARD + 9)))
        children.append(piece("Wet", [size * 0.15, size * 0.18], circle(size * 0.18, "#FFFFFF55",
                                                                          ORDER_HAZARD + 9)))
        template("Effects/Blood_%d" % (i + 1), obj("Blood", components=[
            sprite("Circle", [size, size * 0.82], p.BLOOD, ORDER_HAZARD + 8)], children=children),
            "A blood splat left on a hazard.")
    template("Towers/Brick", obj("Brick", components=[rounded([0.94, 0.44], p.WHITE, 0.08, 0)]),
             "One brick of a background tower; the tower colours it.")
    template("Towers/BackgroundTower", obj("BackgroundTower", components=[
        comp("SortingGroup", sortingOrder=-60),
        comp("BackgroundTower", _brick=template_ref("Towers/Brick")),
    ]))


def build_projectiles():
    shot("Bullets/Cannonball", "Cannonball", 0.6,
         "A cannon's shot, a spiked mine: kills on contact; removed once out of play or after 10 s.")
    # Falls slowly, so a shot fired softly drifts across the column in plain sight.
    shot("Bullets/SlowShot", "SlowShot", 0.25, "A cannon's slow shot: the same mine, light on gravity.")


def shot(path, name, gravity, comment):
    spikes = polygon(star(8, 0.34, 0.22), p.INK, ORDER_HAZARD)
    template(path, obj(name, layer=LAYER_HAZARD, components=[
        comp("Danger", _blood=template_ref("Effects/Blood_1"), _mask=1 << LAYER_HAZARD),
        body("Dynamic", gravityScale=gravity), pauseable("PauseableRigidbody", "Hazards"),
        box([0.5, 0.5], trigger=True),
        comp("Projectile", lifetime=10.0),
        # A cannon readies its next shot the moment it fires, so the shot sounds as it appears.
        comp("AudioSource", clip="cannon_shot", volume=0.5, playOnAwake=True, bus="Effects"),
        pauseable("PauseableSound", "Sounds"),
        spikes,
    ], children=[
        # Whistles while the shot fired just before it flies (it is readied as that one fires).
        obj("Whistle", components=[comp("AudioSource", clip="whistle", volume=0.16, playOnAwake=True),
                                   pauseable("PauseableSound", "Sounds")]),
        piece("Shell", [0, 0], circle(0.44, "#3B3757", ORDER_HAZARD + 1)),
        piece("Core", [0, 0], circle(0.22, p.DANGER, ORDER_HAZARD + 2)),
        piece("Hot", [0, 0], circle(0.1, p.WARNING, ORDER_HAZARD + 3)),
        piece("Shine", [-0.09, 0.1], circle(0.08, "#FFFFFF66", ORDER_HAZARD + 3)),
    ]), comment)


def build_decor():
    puff = lambda name, pos, d: piece(name, pos, circle(d, p.CLOUD, ORDER_DECOR))
    template("Decor/Cloud", obj("Cloud", components=[circle(1.4, p.CLOUD, ORDER_DECOR)], children=[
        puff("Left", [-0.8, -0.2], 1.0), puff("Right", [0.85, -0.15], 1.1),
        piece("Base", [0, -0.35], rounded([2.6, 0.6], p.CLOUD, 0.3, ORDER_DECOR)),
    ]))
    wing = [(-0.42, 0.14), (-0.2, 0.16), (0, -0.02), (0.2, 0.16), (0.42, 0.14), (0, -0.12)]
    template("Decor/Bird", obj("Bird", components=[
        polygon(wing, "#26233A99", ORDER_DECOR + 1),
        comp("SimpleAnimation", clip={"length": 0.8, "loop": True, "tracks": [
            {"path": "", "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.4, "value": [1, -0.5, 1]},
                                   {"time": 0.8, "value": [1, 1, 1]}]}]}),
        comp("SleepWhenFar")]))
    template("Decor/Star", obj("Star", components=[
        polygon(star(5, 0.25, 0.1, 1.5708), "#FFFFFFAA", ORDER_DECOR)], children=[
        piece("Glow", [0, 0], circle(0.7, "#FFFFFF1A", ORDER_DECOR - 1))]))
    template("Decor/Balloon", obj("Balloon", components=[
        sprite("Circle", [0.7, 0.82], "#FF8FB1CC", ORDER_DECOR + 1)], children=[
        piece("String", [0, -0.8], rect([0.03, 0.8], "#26233A66", ORDER_DECOR)),
        piece("Knot", [0, -0.43], polygon([(-0.07, -0.06), (0.07, -0.06), (0, 0.04)], "#E0678DCC", ORDER_DECOR + 1)),
        piece("Shine", [-0.14, 0.16], sprite("Circle", [0.14, 0.2], "#FFFFFF77", ORDER_DECOR + 2)),
    ]))


def build_all():
    build_blocks()
    build_effects()
    build_projectiles()
    build_decor()
