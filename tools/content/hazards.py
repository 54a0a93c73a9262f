"""Hazard pieces for segment templates. Every killing part carries a Danger and a trigger
collider on the hazard layer."""

import math

from common import *
from looks import OUTLINE, ellipse_arc, grown, outlined_circle, outlined_rounded, piece
import palette as p

BLOOD = template_ref("Effects/Blood_2")
MASK = 1 << LAYER_HAZARD


def danger(blood=True):
    return comp("Danger", _blood=BLOOD if blood else None, _mask=MASK)


def saw_look(diameter):
    """Steel teeth with a dark outline around a red hub: (root sprites, children)."""
    r = diameter * 0.5
    teeth = star(12, r, r * 0.78)
    return [
        polygon(star(12, r + OUTLINE, r * 0.78 + OUTLINE), p.INK, ORDER_HAZARD),
    ], [
        piece("Teeth", [0, 0], polygon(teeth, p.STEEL, ORDER_HAZARD + 1)),
        piece("Disc", [0, 0], circle(diameter * 0.66, p.STEEL_DARK, ORDER_HAZARD + 2)),
        piece("Groove", [0, 0], circle(diameter * 0.5, "#B4BDCC", ORDER_HAZARD + 3)),
    ] + [
        piece("Cut%d" % i, [0, 0], rect([diameter * 0.5, 0.05], p.STEEL_DARK, ORDER_HAZARD + 4), rot=60 * i)
        for i in range(3)
    ] + outlined_circle("Hub", diameter * 0.26, p.DANGER, ORDER_HAZARD + 5, outline=0.04) + [
        piece("Bolt", [0, 0], circle(diameter * 0.08, p.INK, ORDER_HAZARD + 7)),
    ]


def track(pos, distance_x, distance_y):
    """The slot a saw runs in, with a bolt at each end."""
    length = 2 * math.hypot(distance_x, distance_y)
    angle = math.degrees(math.atan2(distance_y, distance_x))
    return obj("Track", pos=pos, rot=angle, components=[
        rounded([length + 0.36, 0.2], p.INK_SOFT, 0.1, ORDER_SCENERY)], children=[
        piece("Slot", [0, 0], rounded([length + 0.2, 0.07], "#26233A99", 0.035, ORDER_SCENERY + 1))] + [
        piece("End%d" % i, [side * (length / 2 + 0.08), 0], circle(0.13, p.STEEL_DARK, ORDER_SCENERY + 2))
        for i, side in enumerate((-1, 1))])


def saw(name, pos, distance_x=0.0, distance_y=0.0, speed=0.5, offset=0.0, diameter=1.1):
    """A saw sliding back and forth through `pos`; its blade spins."""
    looks, parts = saw_look(diameter)
    # The slider moves the blade; the blade turns by itself.
    sliding = bool(distance_x or distance_y)
    # Grinds while a block or the character touches it, louder and higher the faster it slides
    # (full scale: the slider's top speed at the default saw speed).
    top_speed = max(abs(distance_x), abs(distance_y)) * speed * math.pi
    grind = [comp("CollisionSoundLoopedVolumeBasedVelocity", _speedRigibody=local_ref(), _maxVelocity=top_speed,
                  _pitchMin=0.8, _pitchMax=1.25, _sound=local_ref("Grind"))] if sliding else []
    grind_source = [obj("Grind", components=[
        comp("AudioSource", clip="saw_grind", volume=0.22, loop=True, playOnAwake=False),
        pauseable("PauseableSound", "Sounds")])] if sliding else []
    blade = obj("Blade", layer=LAYER_HAZARD, components=[
        danger(), body("Kinematic"), pauseable("PauseableRigidbody", "Hazards"), box([diameter * 0.8, diameter * 0.8], trigger=True),
        comp("Rotate", speed=[0, 0, -360], ignoreSawSpeed=True)] + grind + looks, children=parts + grind_source)
    slider = obj(name, pos=pos, components=[
        comp("MoveLeftToRight", moveDistanceX=distance_x, moveDistanceY=distance_y, speed=speed,
             timeOffset=offset)], children=[blade])
    if sliding:
        return [track(pos, distance_x, distance_y), slider]
    return [slider]


def whoosh(full_scale, volume):
    """A loop of moving air that swells and brightens with the part's angular speed."""
    return obj("Whoosh", components=[
        comp("AudioSource", clip="whoosh", volume=volume, loop=True, playOnAwake=True),
        comp("AudioLowPassFilter", cutoffFrequency=1500),
        pauseable("PauseableSound", "Sounds"),
        comp("LoopedSoundBasedOnAngularVel", _rigidbody=local_ref(".."), _maxAngularVel=full_scale,
             _sound=local_ref(), _lowPassFilter=local_ref())])


def axe_head():
    """A crescent axe head hanging under its rod: red with a steel cutting edge."""
    top = 0.16
    outer = [(-0.66, top), (0.66, top)] + ellipse_arc(0.7, 0.48, 0.0, -math.pi, 16, (0, top))[1:-1]
    edge = ellipse_arc(0.7, 0.48, -0.15, -math.pi + 0.15, 14, (0, top))
    inner = ellipse_arc(0.6, 0.36, -math.pi + 0.2, -0.2, 14, (0, top))
    return [
        polygon(grown(outer, OUTLINE), p.INK, ORDER_HAZARD),
    ], [
        piece("Head", [0, 0], polygon(outer, p.DANGER, ORDER_HAZARD + 1)),
        piece("Edge", [0, 0], polygon(edge + inner, p.STEEL, ORDER_HAZARD + 2)),
        piece("Collar", [0, top - 0.02], rounded([0.42, 0.2], p.INK, 0.06, ORDER_HAZARD + 3)),
        piece("Stripe", [0, top - 0.14], rect([0.7, 0.06], p.DANGER_DARK, ORDER_HAZARD + 2)),
    ]


def pendulum(name, pivot, length=4.0, angle=50.0, speed=0.5, offset=0.0, start=0.0):
    """A blade swinging on a rod from `pivot`."""
    # Steel inside a dark outline, so the rod shows on light and dark skies alike.
    rod = obj("Rod", pos=[0, -length / 2], components=[rect([0.18, length], p.INK, ORDER_HAZARD - 2)], children=[
        piece("Core", [0, 0], rect([0.08, length - 0.1], p.STEEL_DARK, ORDER_HAZARD - 1))])
    looks, parts = axe_head()
    # Full scale: the swing's top angular speed at the default saw speed.
    blade = obj("Blade", pos=[0, -length], layer=LAYER_HAZARD, components=[
        danger(), body("Kinematic"), pauseable("PauseableRigidbody", "Hazards"), box([1.3, 0.5], trigger=True)] + looks,
        children=parts + [whoosh(angle * speed * math.pi, 0.12)])
    mount = obj("Mount", children=outlined_circle("Plate", 0.46, p.STEEL, ORDER_HAZARD + 1, outline=0.05) + [
        piece("Pin", [0, 0], circle(0.16, p.INK, ORDER_HAZARD + 3))])
    return [obj(name, pos=pivot, rot=start, components=[
        comp("Swing", swingAngle=angle, speed=speed, timeOffset=offset)], children=[rod, blade, mount])]


def rotor(name, centre, half_length=1.8, speed=60.0, arms=1):
    """A bar (or a cross of bars) turning about `centre`."""
    bars = []
    length = half_length * 2
    for i in range(arms):
        stripes = [piece("Stripe%d" % j, [x, 0], polygon([(-0.09, -0.16), (0.05, -0.16), (0.13, 0.16), (-0.01, 0.16)],
                                                         "#FFFFFF55", ORDER_HAZARD + 2))
                   for j, x in enumerate(_stripe_positions(length))]
        bars.append(obj("Bar%d" % i, rot=180.0 * i / arms, layer=LAYER_HAZARD, components=[
            danger(), body("Kinematic"), pauseable("PauseableRigidbody", "Hazards"), box([length, 0.32], trigger=True),
            rounded([length + 2 * OUTLINE, 0.32 + 2 * OUTLINE], p.INK, 0.16 + OUTLINE, ORDER_HAZARD)], children=[
            piece("Face", [0, 0], rounded([length, 0.32], p.DANGER, 0.16, ORDER_HAZARD + 1)),
            piece("Shade", [0, -0.1], rounded([length - 0.2, 0.06], p.DANGER_DARK, 0.03, ORDER_HAZARD + 2)),
        ] + stripes + ([whoosh(abs(speed) * 1.5, 0.1), warning_label(half_length * 0.55)] if i == 0 else [])))
    hub = obj("Hub", children=outlined_circle("Plate", 0.56, p.STEEL, ORDER_HAZARD + 4, outline=0.05) + [
        piece("Bolt", [0, 0], circle(0.2, p.STEEL_DARK, ORDER_HAZARD + 6)),
        piece("Slot", [0, 0], rect([0.14, 0.04], p.INK, ORDER_HAZARD + 7), rot=45)])
    return [obj(name, pos=centre, components=[comp("Rotate", speed=[0, 0, speed])], children=bars + [hub])]


def warning_label(x):
    """A warning sign riding on a turning bar; the sign turns with it, the "!" stays upright."""
    return obj("Warning", pos=[x, 0], components=[circle(0.3, p.WARNING, ORDER_HAZARD + 3)], children=[
        obj("Mark", components=[comp("WorldText", text="!", fontSize=0.26, color=p.INK, alignment="Center",
                                     bold=True, sortingOrder=ORDER_HAZARD + 4), comp("DontRotate")])])


def _stripe_positions(length):
    """Warning stripes along a bar, clear of the hub in the middle."""
    positions = []
    x = 0.45
    while x < length / 2 - 0.2:
        positions += [x, -x]
        x += 0.36
    return positions


# A warning light's slow throb.
PULSE = {"length": 1.0, "loop": True, "tracks": [{"path": "", "scale": [
    {"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1.25, 1.25, 1]}, {"time": 1.0, "value": [1, 1, 1]}]}]}


# Shots as (template, launch force: x away from the wall, y up): a slow drifting one that stays
# in sight long enough to be waited out (every bundled cannon fires it), and a fast one straight
# across the column.
SLOW_SHOT = ("Bullets/SlowShot", (56.0, 31.0))
FAST_SHOT = ("Bullets/Cannonball", (260.0, 90.0))


def cannon(name, pos, facing_right=True, interval=2.5, offset=0.0, shot=SLOW_SHOT):
    """A cannon on the side wall that fires shots across the column; its barrel points the way
    its shots leave."""
    sign = 1 if facing_right else -1
    bullet, force = shot
    aim = math.atan2(force[1], force[0])
    along = lambda d: [d * math.cos(aim) * sign, d * math.sin(aim)]
    barrel = obj("Barrel", pos=along(0.45), rot=round(math.degrees(aim), 2) * sign, children=outlined_rounded(
        "Tube", [0.9, 0.42], "#3B3757", 0.1, ORDER_HAZARD, outline=0.05) + [
        piece("Ring", [0.3 * sign, 0], rect([0.1, 0.46], p.DANGER, ORDER_HAZARD + 2)),
        piece("Mouth", [0.44 * sign, 0], sprite("Circle", [0.12, 0.3], p.INK, ORDER_HAZARD + 2)),
        piece("Shine", [-0.05 * sign, 0.1], rounded([0.5, 0.05], "#FFFFFF33", 0.025, ORDER_HAZARD + 2))])
    bracket = obj("Bracket", pos=[-0.42 * sign, -0.05], components=[
        rect([0.2, 0.9], p.STEEL_DARK, ORDER_HAZARD)], children=[
        piece("Bolt%d" % i, [0, y], circle(0.08, p.INK, ORDER_HAZARD + 1)) for i, y in enumerate((-0.3, 0.3))])
    body_look = obj("Body", children=outlined_rounded("Shell", [0.8, 0.66], p.STEEL, 0.22, ORDER_HAZARD + 3,
                                                       outline=0.05) + [
        obj("Eye", pos=[0.12 * sign, 0.08], components=[comp("SimpleAnimation", clip=PULSE), comp("SleepWhenFar")],
            children=outlined_circle("Light", 0.2, p.DANGER, ORDER_HAZARD + 5, outline=0.04)),
        piece("Brow", [0.12 * sign, 0.22], rect([0.26, 0.06], p.INK, ORDER_HAZARD + 7), rot=-18 * sign)])
    muzzle = obj("Muzzle", pos=along(0.9), components=[
        comp("Cannon", bullet=template_ref(bullet),
             launchForce=[force[0] * sign, force[1], 0], fireInterval=interval, timeOffset=offset)])
    return [obj(name, pos=pos, children=[bracket, barrel, body_look, muzzle])]
