"""Hazard pieces for segment templates. Every killing part carries a Danger and a trigger
collider on the hazard layer."""

import math

from common import *
import palette as p

BLOOD = template_ref("Effects/Blood_2")
MASK = 1 << LAYER_HAZARD


def danger(blood=True):
    return comp("Danger", _blood=BLOOD if blood else None, _mask=MASK)


def saw_look(diameter):
    return [
        polygon(star(10, diameter * 0.5, diameter * 0.38), p.STEEL, ORDER_HAZARD),
    ], [
        obj("Ring", components=[circle(diameter * 0.62, p.STEEL_DARK, ORDER_HAZARD + 1)]),
        obj("Hub", components=[circle(diameter * 0.26, p.DANGER, ORDER_HAZARD + 2)]),
    ]


def saw(name, pos, distance_x=0.0, distance_y=0.0, speed=0.5, offset=0.0, diameter=1.1):
    """A saw sliding back and forth through `pos`; its blade spins."""
    looks, parts = saw_look(diameter)
    # The slider moves the blade; the blade turns by itself.
    blade = obj("Blade", layer=LAYER_HAZARD, components=[
        danger(), body("Kinematic"), box([diameter * 0.8, diameter * 0.8], trigger=True),
        comp("Rotate", speed=[0, 0, -360], ignoreSawSpeed=True)] + looks, children=parts)
    track = None
    if distance_x or distance_y:
        length = 2 * math.hypot(distance_x, distance_y)
        angle = math.degrees(math.atan2(distance_y, distance_x))
        track = obj("Track", pos=pos, rot=angle, components=[
            rounded([length + 0.3, 0.12], "#1B1B2F40", 0.06, ORDER_SCENERY)])
    slider = obj(name, pos=pos, components=[
        comp("MoveLeftToRight", moveDistanceX=distance_x, moveDistanceY=distance_y, speed=speed,
             timeOffset=offset)], children=[blade])
    return [track, slider] if track else [slider]


def pendulum(name, pivot, length=4.0, angle=50.0, speed=0.5, offset=0.0, start=0.0):
    """A blade swinging on a rod from `pivot`."""
    rod = obj("Rod", pos=[0, -length / 2], components=[rect([0.12, length], p.INK, ORDER_HAZARD - 1)])
    blade = obj("Blade", pos=[0, -length], layer=LAYER_HAZARD, components=[
        danger(), body("Kinematic"), box([1.3, 0.5], trigger=True),
        polygon([(-0.7, 0.1), (0.7, 0.1), (0.45, -0.3), (-0.45, -0.3)], p.DANGER, ORDER_HAZARD)],
        children=[obj("Edge", pos=[0, -0.27], components=[rect([0.9, 0.07], p.WHITE, ORDER_HAZARD + 1)])])
    mount = obj("Mount", components=[circle(0.4, p.STEEL_DARK, ORDER_HAZARD + 1)])
    return [obj(name, pos=pivot, rot=start, components=[
        comp("Swing", swingAngle=angle, speed=speed, timeOffset=offset)], children=[rod, blade, mount])]


def rotor(name, centre, half_length=1.8, speed=60.0, arms=1):
    """A bar (or a cross of bars) turning about `centre`."""
    bars = []
    for i in range(arms):
        bars.append(obj("Bar%d" % i, rot=180.0 * i / arms, layer=LAYER_HAZARD, components=[
            danger(), body("Kinematic"), box([half_length * 2, 0.32], trigger=True),
            rounded([half_length * 2, 0.32], p.DANGER, 0.16, ORDER_HAZARD)], children=[
            obj("Stripe", components=[rect([half_length * 2 - 0.3, 0.08], p.WHITE, ORDER_HAZARD + 1)])]))
    hub = obj("Hub", components=[circle(0.5, p.INK, ORDER_HAZARD + 2)])
    return [obj(name, pos=centre, components=[comp("Rotate", speed=[0, 0, speed])], children=bars + [hub])]


def cannon(name, pos, facing_right=True, interval=2.5, offset=0.0, force=(260.0, 90.0)):
    """A cannon on the side wall that lobs shots across the column."""
    sign = 1 if facing_right else -1
    barrel = obj("Barrel", pos=[0.45 * sign, 0.1], rot=12 * sign, components=[
        rounded([0.9, 0.45], p.INK, 0.1, ORDER_HAZARD)])
    body_look = obj("Body", components=[rounded([0.9, 0.7], p.STEEL_DARK, 0.2, ORDER_HAZARD + 1)], children=[
        obj("Eye", pos=[0.15 * sign, 0.1], components=[circle(0.18, p.DANGER, ORDER_HAZARD + 2)])])
    muzzle = obj("Muzzle", pos=[0.9 * sign, 0.2], components=[
        comp("Cannon", bullet=template_ref("Bullets/Cannonball"),
             launchForce=[force[0] * sign, force[1], 0], fireInterval=interval, timeOffset=offset)])
    return [obj(name, pos=pos, children=[barrel, body_look, muzzle])]
