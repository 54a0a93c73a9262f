"""Scenery, one set per world; SkyGradient shows the set of the world being played. Each set has
far scenery for the background camera (layer 3), which does not move, so it stays put on the
screen while the level climbs past and the sky colour behind it changes with height; and the
ground around the tower's base, in the world, which the climb leaves below."""

import math

from common import *
from looks import ORDER_BASE, ORDER_GROUND, ellipse_arc, piece
import palette as p

LAYER_FAR = 3
ROOT = "Backdrop"
# The scene's beat detector, which the scenery follows.
BEATS = "BeatDetector"
# Where the background camera looks; far scenery is placed around it.
FAR_CENTRE = [0, 6.0]
# Half the height the background camera sees on the tallest phones, around its centre.
REACH = 12.0
# Half the width scenery spans: the play column is 10.8 wide, and landscape windows (up to
# about 2.7:1) show scenery beside it.
SIDE = 26.0


def far(name, pos, component, children=(), rot=None, active=None, behaviours=()):
    """Far scenery: drawn by the background camera only."""
    return obj(name, pos=pos, rot=rot, layer=LAYER_FAR, active=active, components=[component, *behaviours],
               children=children)


def halo(diameter, color, order, strength=0.8):
    """A soft glow of `color` fading out to its rim."""
    return sprite("Glow", [diameter, diameter], p.with_alpha(color, strength), order)


def on_kick():
    """Swells with every kick of the music."""
    return comp("ScaleToBeat", detection=BEATS)


def on_beat(clip):
    """Plays `clip` once on every beat of the music."""
    return [comp("SimpleAnimation", clip=clip, playAutomatically=False), comp("AnimateToBeat")]


def glow(name, pos, diameter, color, order, spread=2.6):
    """A light (sun or moon) in a soft glow of its colour that swells with the kick."""
    return far(name, pos, circle(diameter, color, order), children=[
        far(name + "Glow", None, halo(diameter * spread, color, order - 1), behaviours=[on_kick()])])


# A tree's nod on the beat: a small lean and back.
NOD = {"length": 0.4, "tracks": [{"path": "", "rotation": [
    {"time": 0, "value": 0}, {"time": 0.12, "value": 6}, {"time": 0.4, "value": 0}]}]}
# A star's flare on the beat.
FLARE = {"length": 0.35, "tracks": [{"path": "", "scale": [
    {"time": 0, "value": [1, 1, 1]}, {"time": 0.1, "value": [2.0, 2.0, 1]}, {"time": 0.35, "value": [1, 1, 1]}]}]}


def windmill(pos):
    """A little windmill on the hills whose sails spin."""
    sails = [piece("Sail%d" % i, [0, 0], rounded([0.12, 0.9], "#FFFFFFCC", 0.05, ORDER_DECOR - 10), rot=90 * i)
             for i in range(2)]
    # In front of the near hills, which it stands on.
    return far("Windmill", pos, polygon([(-0.18, -0.9), (0.18, -0.9), (0.1, 0.1), (-0.1, 0.1)], "#5A7D3A",
                                        ORDER_DECOR - 11), children=[
        far("Sails", [0, 0.1], comp("RotateEffect"), children=sails)])


def ridge(name, color, points, order, hidden_below=-REACH):
    """A ground silhouette closed along the bottom of the screen, or along `hidden_below` where
    nearer ground covers everything lower. Drawn as a flat block up to its lowest point and the
    crest on top: a block fills far cheaper than the slivers of one tall outline."""
    low = min(y for _, y in points)
    crest = [(-SIDE, low)] + points + [(SIDE, low)]
    block = [(-SIDE, hidden_below), (SIDE, hidden_below), (SIDE, low), (-SIDE, low)]
    return far(name, [0, 0], polygon(crest, color, order), children=[
        far("Block", [0, 0], polygon(block, color, order))])


def rolling(base, bumps, height, phase=0.0):
    """Points of soft hills across the scenery's width around `base`, with `bumps` half waves
    over the play column's 14 central units."""
    steps = int(SIDE * 4)
    xs = [-SIDE + 2 * SIDE * i / steps for i in range(steps + 1)]
    return [(x, base + height * (0.5 + 0.5 * math.sin(phase + bumps * math.pi * (x + 7.0) / 14.0))) for x in xs]


def meadow():
    world = p.WORLDS["Meadow"]
    clouds = [far("FarCloud%d" % i, [x, y], rounded([w, w * 0.28], "#FFFFFF59", w * 0.14, ORDER_DECOR - 18))
              for i, (x, y, w) in enumerate([(-3.2, 4.5, 3.2), (-2.4, 4.95, 1.6), (3.6, -0.5, 2.6), (-4.2, -3.2, 2.0),
                                                 (-11.5, 2.4, 3.0), (10.5, 5.6, 2.6), (-18.0, -1.5, 2.4),
                                                 (17.0, 0.8, 3.4)])]
    trees = []
    for i, x in enumerate((-4.6, -3.9, 3.4, 4.4, -9.5, -13.8, -19.0, 8.6, 12.9, 17.5, 22.0)):
        y = -6.35 + 0.25 * math.sin(i * 1.7) if abs(x) < 5 else -6.6 + 0.3 * math.sin(i * 2.3)
        trees.append(far("Tree%d" % i, [x, y], circle(0.9, p.GRASS_DARK, ORDER_DECOR - 13), behaviours=on_beat(NOD),
                         children=[far("Trunk", [0, -0.55], rect([0.16, 0.5], "#5A7D3A", ORDER_DECOR - 14))]))
    return world_set("Meadow", [
        glow("Sun", [3.0, 6.6], 2.0, world["light"], ORDER_DECOR - 20),
        *clouds,
        # The near hills cover the far ones below their own lowest point.
        ridge("FarHills", world["far"], rolling(-6.2, 3, 1.6, 0.6), ORDER_DECOR - 16, hidden_below=-7.6),
        ridge("NearHills", world["near"], rolling(-7.6, 2, 1.4, 2.2), ORDER_DECOR - 12),
        *trees,
        windmill([-2.4, -5.3]),
    ])


def mesa(left, right, top, base):
    """A flat-topped rock with sloping sides."""
    slope = (right - left) * 0.12
    return [(left, base), (left + slope, top - 0.2), (left + slope * 1.6, top), (right - slope * 1.4, top),
            (right - slope, top - 0.3), (right, base)]


def canyon():
    world = p.WORLDS["Canyon"]
    # The canyon floor covers the rocks below its own lowest point.
    floor_low = -8.4
    far_rocks = [far("FarMesa%d" % i, [0, 0], polygon(mesa(l, r, t, floor_low), world["far"], ORDER_DECOR - 16))
                 for i, (l, r, t) in enumerate([(-6.5, -2.2, -3.4), (-0.6, 2.8, -4.6), (2.4, 6.8, -2.6),
                                                (-13.5, -7.5, -2.9), (7.5, 12.5, -3.8), (-21.0, -14.5, -4.1),
                                                (13.0, 19.5, -2.4), (19.0, 25.5, -3.6)])]
    near_rocks = [far("Mesa%d" % i, [0, 0], polygon(mesa(l, r, t, floor_low), world["near"], ORDER_DECOR - 12))
                  for i, (l, r, t) in enumerate([(-6.2, -3.0, -5.4), (3.6, 6.6, -6.0), (-11.0, -7.6, -5.8),
                                                 (9.0, 12.2, -5.2), (-18.5, -15.0, -5.5), (16.0, 20.0, -6.1)])]
    return world_set("Canyon", [
        glow("Sun", [-2.6, 2.2], 3.2, world["light"], ORDER_DECOR - 20, spread=2.2),
        far("Haze", [0, -2.2], rounded([2 * SIDE, 0.5], "#FFFFFF26", 0.25, ORDER_DECOR - 19)),
        *far_rocks,
        ridge("Floor", world["near"], rolling(floor_low, 1, 0.5, 1.0), ORDER_DECOR - 12),
        *near_rocks,
    ])


def storm():
    world = p.WORLDS["Storm"]
    moon = ellipse_arc(1.0, 1.0, math.pi * 0.35, math.pi * 1.65, 20) + \
        ellipse_arc(0.78, 0.86, math.pi * 1.55, math.pi * 0.45, 16, centre=(0.42, 0.0))
    twinkling = (0, 3, 5, 8, 2, 9)
    stars = [far("Star%d" % i, [x, y], circle(d, "#FFFFFFB3", ORDER_DECOR - 19),
                 behaviours=[] if i in twinkling else on_beat(FLARE))
             for i, (x, y, d) in enumerate([(-4.2, 8.5, 0.12), (-1.5, 9.8, 0.08), (1.2, 7.6, 0.1), (4.6, 9.2, 0.09),
                                            (-3.1, 5.2, 0.07), (4.1, 3.6, 0.1), (-4.8, 1.8, 0.08), (0.4, 4.6, 0.06),
                                            (2.6, 10.6, 0.11), (-2.2, 11.2, 0.07), (3.3, 0.6, 0.07),
                                            (-8.4, 7.9, 0.1), (-12.6, 3.1, 0.08), (-16.2, 9.4, 0.11), (-20.5, 5.5, 0.07),
                                            (9.1, 6.4, 0.09), (13.4, 10.1, 0.1), (17.8, 2.7, 0.08), (21.3, 8.2, 0.1)])]
    # One loop: stars twinkle in turn, and now and then lightning lights the sky.
    clear = "#FFFFFF00"
    sky = {"length": 9.0, "loop": True, "tracks": [
        {"path": "Far/Star%d" % i, "scale": [{"time": t, "value": [1, 1, 1]}, {"time": t + 0.3, "value": [1.8, 1.8, 1]},
                                         {"time": t + 0.6, "value": [1, 1, 1]}]}
        for i, t in zip(twinkling, (0.4, 1.9, 3.1, 4.6, 7.2, 8.1))] + [
        {"path": "Far/Lightning", "color": [{"time": t, "value": v} for t, v in (
            (0, clear), (5.9, clear), (5.96, "#FFFFFF59"), (6.04, clear), (6.14, "#FFFFFF3D"), (6.5, clear))]}]}
    clouds = []
    for i, (x, y, w, color) in enumerate([(-3.6, -6.8, 5.4, world["far"]), (3.4, -7.4, 6.0, world["far"]),
                                          (-1.0, -8.6, 7.0, world["near"]), (4.4, -9.0, 4.4, world["near"]),
                                          (-10.5, -7.0, 6.0, world["far"]), (11.0, -6.6, 5.6, world["far"]),
                                          (-17.5, -7.6, 7.0, world["far"]), (18.5, -7.2, 6.4, world["far"]),
                                          (-13.0, -8.8, 6.6, world["near"]), (14.5, -9.0, 7.2, world["near"]),
                                          (-21.5, -9.2, 6.0, world["near"]), (22.0, -8.9, 6.0, world["near"])]):
        order = ORDER_DECOR - (16 if color == world["far"] else 12)
        clouds.append(far("Cloud%d" % i, [x, y], rounded([w, 1.6], color, 0.8, order), children=[
            far("Puff%d" % j, [dx * w, dy], circle(d, color, order))
            for j, (dx, dy, d) in enumerate([(-0.22, 0.6, 1.7), (0.05, 0.85, 2.1), (0.28, 0.55, 1.5)])]))
    flash = far("Lightning", [0, 0], rect([2 * SIDE, 2 * REACH], clear, ORDER_DECOR - 10))
    return world_set("Storm", [
        far("Moon", [3.2, 7.4], polygon(moon, world["light"], ORDER_DECOR - 20), children=[
            far("Glow", [0.2, 0], halo(5.0, world["light"], ORDER_DECOR - 21, strength=0.45),
                behaviours=[on_kick()])]),
        *stars,
        *clouds,
        flash,
    ], [comp("SimpleAnimation", clip=sky)])


def ground(world):
    """Soil under the tower's base (whose top is at 0) and the cap along the base's top."""
    colours = p.WORLDS[world]
    spots = [piece("Spot%d" % i, [x, y], sprite("Circle", [0.5, 0.3], colours["spots"], ORDER_GROUND + 1))
             for i, (x, y) in enumerate([(-4.5, 2.2), (-3.6, 0.8), (4.2, 2.0), (3.3, 1.1), (-4.8, -0.2), (4.9, 0.4)])]
    # Soil, turf and spots are scenery; the cap belongs to the base and goes with it.
    for spot in spots:
        spot["layer"] = LAYER_GROUND
    turf = piece("Turf", [0, 3.35], rect([2 * SIDE, 0.3], colours["turf"], ORDER_GROUND + 1))
    turf["layer"] = LAYER_GROUND
    return obj("Ground", pos=[0, -4.5], layer=LAYER_GROUND, components=[
        rect([2 * SIDE, 7.0], colours["soil"], ORDER_GROUND)], children=[
        turf,
        piece("Cap", [0, 4.42], rounded([6.1, 0.2], colours["cap"], 0.1, ORDER_BASE + 3)),
        piece("CapShade", [0, 4.33], rect([6.0, 0.05], colours["turf"], ORDER_BASE + 3)),
    ] + spots)


def world_set(world, far_things, components=()):
    return obj(world, components=list(components), children=[
        obj("Far", pos=FAR_CENTRE, children=far_things), ground(world)])


def backdrop():
    return obj(ROOT, children=[meadow(), canyon(), storm()])


def scenery_refs():
    """The per-world sets in the order of the worlds, for SkyGradient."""
    return ["%s/%s" % (ROOT, name) for name in p.WORLD_ORDER]
