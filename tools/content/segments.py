"""The segment templates and their data entries. Each template is a LevelSegment with a
"Start" marker at its foot and an "End" marker at its top; hazards sit between."""

import math

from common import *
import hazards as hz
import palette as p
from pieces import fixed_block

PI = math.pi


def rails(height):
    """Faint posts at the edges of the view, so segments read as one tower shaft."""
    return [obj("Rail" + side, pos=[x, height / 2], components=[
        rect([0.18, height], "#FFFFFF30", ORDER_SCENERY)]) for side, x in (("Left", -5.2), ("Right", 5.2))]


def segment(name, height, parts):
    return obj(name, components=[comp("LevelSegment")], children=[
        obj("Start", pos=[0, 0]),
        obj("End", pos=[0, height]),
    ] + rails(height) + parts)


def finish_banner(y):
    squares = []
    for i in range(12):
        for row in range(2):
            color = p.INK if (i + row) % 2 == 0 else p.WHITE
            squares.append(obj("Check%d_%d" % (i, row), pos=[-5.5 + 0.5 * i + 0.25, y + 0.125 + 0.25 * row],
                               components=[rect([0.5, 0.25], color, ORDER_SCENERY + 1)]))
    poles = [obj("Pole" + side, pos=[x, y + 1.0], components=[rect([0.15, 2.5], p.INK, ORDER_SCENERY + 2)],
                 children=[obj("Flag", pos=[0.45 * (1 if x < 0 else -1), 1.0], components=[
                     polygon([(0, 0.3), (0.8 * (1 if x < 0 else -1), 0), (0, -0.3)], p.GOLD, ORDER_SCENERY + 3)])])
             for side, x in (("Left", -4.6), ("Right", 4.6))]
    return [obj("FinishLine", pos=[0, y], components=[comp("FinishLine")])] + squares + poles


# name: (height, type, rarity, parts)
def definitions():
    return {
        "Saw_Slow": (10, "STANDARD", 1.0, hz.saw("Saw", [0, 5], distance_x=3.5, speed=0.4)),
        "Saw_Fast": (10, "STANDARD", 0.6, hz.saw("Saw", [0, 5], distance_x=3.5, speed=0.8)),
        "Saw_Twin": (11, "STANDARD", 0.7,
                     hz.saw("SawLow", [0, 3.5], distance_x=3.5, speed=0.5) +
                     hz.saw("SawHigh", [0, 7.5], distance_x=3.5, speed=0.5, offset=PI)),
        "Saw_Lift": (10, "STANDARD", 0.8,
                     hz.saw("SawLeft", [-2.6, 5], distance_y=2.5, speed=0.6) +
                     hz.saw("SawRight", [2.6, 5], distance_y=2.5, speed=0.6, offset=PI)),
        "Saw_Gauntlet": (12, "STANDARD", 0.3,
                         hz.saw("Saw1", [0, 3], distance_x=3.2, speed=0.45) +
                         hz.saw("Saw2", [0, 6], distance_x=3.2, speed=0.6, offset=PI / 2) +
                         hz.saw("Saw3", [0, 9], distance_x=3.2, speed=0.45, offset=PI)),
        "Swing_Single": (10, "STANDARD", 1.0, hz.pendulum("Pendulum", [0, 9.5], length=4.5, angle=55, speed=0.45)),
        "Swing_Double": (11, "STANDARD", 0.6,
                         hz.pendulum("PendulumLeft", [-2.0, 10.5], length=4.0, angle=45, speed=0.5) +
                         hz.pendulum("PendulumRight", [2.0, 6.0], length=4.0, angle=45, speed=0.5, offset=PI)),
        "Rotor_Side": (10, "STANDARD", 0.9, hz.rotor("Rotor", [1.7, 5], half_length=2.0, speed=70)),
        "Rotor_Cross": (10, "STANDARD", 0.5, hz.rotor("Rotor", [-1.8, 5], half_length=2.1, speed=50, arms=2)),
        "Cannon_Left": (10, "STANDARD", 0.8, hz.cannon("Cannon", [-4.7, 4], interval=2.6)),
        "Cannon_Both": (11, "STANDARD", 0.5,
                        hz.cannon("CannonLeft", [-4.7, 3.5], interval=3.0) +
                        hz.cannon("CannonRight", [4.7, 7.5], facing_right=False, interval=3.0, offset=1.5)),
        "Mixed_SawSwing": (12, "STANDARD", 0.6,
                           hz.saw("Saw", [0, 3], distance_x=3.5, speed=0.5) +
                           hz.pendulum("Pendulum", [0, 11.5], length=3.5, angle=50, speed=0.5)),
        "Mixed_CannonRotor": (12, "STANDARD", 0.4,
                              hz.cannon("Cannon", [4.7, 3.5], facing_right=False, interval=2.8) +
                              hz.rotor("Rotor", [-1.9, 8.5], half_length=2.2, speed=60)),
        "Ledge_Boost": (11, "STANDARD", 0.7,
                        [fixed_block("Ledge", [0, 5.5], width=3.0, color=p.STONE_LIGHT, collidable_near_camera=True)] +
                        hz.saw("Saw", [0, 8.5], distance_x=3.5, speed=0.5)),
        "Ledge_Steps": (10, "STANDARD", 0.8,
                        [fixed_block("Step%d" % i, [x, y], width=1.5, color=p.STONE)
                         for i, (x, y) in enumerate([(2.8, 2.5), (-2.8, 5.0), (2.8, 7.5)])] +
                        hz.rotor("Rotor", [0, 9.0], half_length=1.2, speed=90)),
        "Reward_Calm": (8, "REWARD", 1.0, [
            obj("Sun", pos=[3.2, 5], components=[circle(1.6, "#FFD16699", ORDER_SCENERY)])]),
        "Reward_Steps": (9, "REWARD", 0.6,
                         [fixed_block("Step%d" % i, [-3.2 + 1.6 * i, 1.5 + 1.5 * i], width=1.5, color=p.GREEN)
                          for i in range(5)]),
        "Finish_Flag": (7, "FINISH_LINE", 1.0, finish_banner(3.0)),
        "Finish_Guarded": (9, "FINISH_LINE", 0.5,
                           hz.saw("Guard", [0, 3.0], distance_x=3.6, speed=0.35) + finish_banner(6.0)),
    }


def level_path(name):
    return "content/Resources/Segments/%s.tpl.json" % name


def build_all():
    names = []
    for name, (height, kind, rarity, parts) in definitions().items():
        template("Segments/" + name, segment(name, height, parts))
        asset("segments/" + name, "LevelSegmentData", levelPath=level_path(name), _type=kind, _rarity=rarity)
        names.append(name)
    asset("Segments", "SegmentCollection", "Every segment a level can place.",
          _levels=["segments/" + n for n in names])
    return names
