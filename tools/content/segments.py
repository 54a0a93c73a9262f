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


# name: (height, type, rarity, parts). Rarities weigh the draws of random levels.
def definitions():
    return {
        # Calm stretches: nothing that kills, somewhere to breathe between hazards.
        "Reward_Calm": (8, "REWARD", 1.0, [
            obj("Sun", pos=[3.2, 5], components=[circle(1.6, "#FFD16699", ORDER_SCENERY)])]),
        "Reward_Steps": (9, "REWARD", 0.6,
                         [fixed_block("Step%d" % i, [-3.2 + 1.6 * i, 1.5 + 1.5 * i], width=1.5, color=p.GREEN)
                          for i in range(5)]),
        "Reward_Clouds": (8, "REWARD", 0.8, drifting_clouds()),

        # Sliding saws: wait for the blade to pass, then climb.
        # Slow and off to one side: it only grazes the middle of the column.
        "Saw_Intro": (10, "STANDARD", 0.5, hz.saw("Saw", [1.6, 6], distance_x=2.3, speed=0.3)),
        "Saw_Slow": (10, "STANDARD", 1.0, hz.saw("Saw", [0, 5], distance_x=3.5, speed=0.4)),
        "Saw_Fast": (10, "STANDARD", 0.6, hz.saw("Saw", [0, 5], distance_x=3.5, speed=0.8)),
        "Saw_Lift": (10, "STANDARD", 0.8,
                     hz.saw("SawLeft", [-2.6, 5], distance_y=2.5, speed=0.6) +
                     hz.saw("SawRight", [2.6, 5], distance_y=2.5, speed=0.6, offset=PI)),
        "Saw_Diagonal": (10, "STANDARD", 0.7, hz.saw("Saw", [0, 5], distance_x=3.2, distance_y=1.6, speed=0.4)),
        # Two saws from the walls that meet in the middle: a door that opens and shuts.
        "Saw_Doors": (10, "STANDARD", 0.7,
                      hz.saw("SawLeft", [-2.6, 5], distance_x=2.2, speed=0.4) +
                      hz.saw("SawRight", [2.6, 5], distance_x=2.2, speed=0.4, offset=PI)),
        "Saw_Twin": (11, "STANDARD", 0.7,
                     hz.saw("SawLow", [0, 3.5], distance_x=3.5, speed=0.5) +
                     hz.saw("SawHigh", [0, 7.5], distance_x=3.5, speed=0.5, offset=PI)),
        "Saw_Gauntlet": (12, "STANDARD", 0.3,
                         hz.saw("Saw1", [0, 3], distance_x=3.2, speed=0.45) +
                         hz.saw("Saw2", [0, 6], distance_x=3.2, speed=0.6, offset=PI / 2) +
                         hz.saw("Saw3", [0, 9], distance_x=3.2, speed=0.45, offset=PI)),
        "Ledge_Boost": (11, "STANDARD", 0.7,
                        [fixed_block("Ledge", [0, 5.5], width=3.0, color=p.STONE_LIGHT, collidable_near_camera=True)] +
                        hz.saw("Saw", [0, 8.5], distance_x=3.5, speed=0.5)),

        # Swinging blades.
        "Swing_Single": (10, "STANDARD", 1.0, hz.pendulum("Pendulum", [0, 9.5], length=4.5, angle=55, speed=0.45)),
        "Swing_Double": (11, "STANDARD", 0.6,
                         hz.pendulum("PendulumLeft", [-2.0, 10.5], length=4.0, angle=45, speed=0.5) +
                         hz.pendulum("PendulumRight", [2.0, 6.0], length=4.0, angle=45, speed=0.5, offset=PI)),
        # Mirrored blades that cross in the middle like shears.
        "Swing_Shears": (11, "STANDARD", 0.5,
                         hz.pendulum("PendulumLeft", [-2.4, 10.0], length=4.2, angle=40, speed=0.4) +
                         hz.pendulum("PendulumRight", [2.4, 10.0], length=4.2, angle=40, speed=0.4, offset=PI)),

        # Cannons: watch the muzzle and pass between shots.
        # One slow cannon low on the wall, its shots arcing over an empty stretch.
        "Cannon_Intro": (11, "STANDARD", 0.5, hz.cannon("Cannon", [-4.7, 4], interval=4.0, offset=1.0)),
        "Cannon_Left": (10, "STANDARD", 0.8, hz.cannon("Cannon", [-4.7, 3], interval=3.8)),
        "Cannon_Right": (10, "STANDARD", 0.8, hz.cannon("Cannon", [4.7, 3], facing_right=False, interval=3.6)),
        "Cannon_Both": (11, "STANDARD", 0.5,
                        hz.cannon("CannonLeft", [-4.7, 2.5], interval=5.0) +
                        hz.cannon("CannonRight", [4.7, 6.5], facing_right=False, interval=5.0, offset=2.5)),
        # Two cannons one above the other, firing in turn.
        "Cannon_Volley": (12, "STANDARD", 0.4,
                          hz.cannon("CannonLow", [-4.7, 2.5], interval=4.7) +
                          hz.cannon("CannonHigh", [-4.7, 6.5], interval=4.7, offset=2.35)),
        "Mixed_CannonSaw": (12, "STANDARD", 0.5,
                            hz.saw("Saw", [0, 3], distance_x=3.5, speed=0.45) +
                            hz.cannon("Cannon", [-4.7, 5.5], interval=3.6)),

        # Turning bars: climb through while the bar points away.
        # A short bar off to one side that never reaches the middle of the column.
        "Rotor_Intro": (10, "STANDARD", 0.5, hz.rotor("Rotor", [2.4, 5], half_length=1.7, speed=45)),
        "Rotor_Side": (10, "STANDARD", 0.9, hz.rotor("Rotor", [1.7, 5], half_length=2.0, speed=70)),
        "Rotor_Cross": (10, "STANDARD", 0.5, hz.rotor("Rotor", [-1.8, 5], half_length=2.1, speed=50, arms=2)),
        # Two bars turning against each other on either side: a gate in the middle.
        "Rotor_Twin": (11, "STANDARD", 0.4,
                       hz.rotor("RotorLeft", [-2.3, 5.5], half_length=2.0, speed=60) +
                       hz.rotor("RotorRight", [2.3, 5.5], half_length=2.0, speed=-60)),
        # The storm at its worst: a quick bar reaching over the middle, and a tight fast gate.
        "Rotor_Fast": (10, "STANDARD", 0.4, hz.rotor("Rotor", [-1.6, 5], half_length=2.1, speed=95)),
        "Rotor_Gate": (11, "STANDARD", 0.3,
                       hz.rotor("RotorLeft", [-2.2, 5.5], half_length=2.1, speed=80) +
                       hz.rotor("RotorRight", [2.2, 5.5], half_length=2.1, speed=-80)),
        "Ledge_Steps": (10, "STANDARD", 0.8,
                        [fixed_block("Step%d" % i, [x, y], width=1.5, color=p.STONE)
                         for i, (x, y) in enumerate([(2.8, 2.5), (-2.8, 5.0), (2.8, 7.5)])] +
                        hz.rotor("Rotor", [0, 9.0], half_length=1.2, speed=90)),

        # Two kinds in one stretch.
        "Mixed_SawSwing": (12, "STANDARD", 0.6,
                           hz.saw("Saw", [0, 3], distance_x=3.5, speed=0.5) +
                           hz.pendulum("Pendulum", [0, 11.5], length=3.5, angle=50, speed=0.5)),
        "Mixed_CannonRotor": (12, "STANDARD", 0.4,
                              hz.rotor("Rotor", [-1.9, 3.5], half_length=2.2, speed=60) +
                              hz.cannon("Cannon", [4.7, 8.5], facing_right=False, interval=3.6)),
        "Mixed_RotorSwing": (12, "STANDARD", 0.4,
                             hz.rotor("Rotor", [1.8, 3.5], half_length=2.1, speed=65) +
                             hz.pendulum("Pendulum", [0, 11.5], length=3.5, angle=50, speed=0.55)),
        "Mixed_RotorSaw": (12, "STANDARD", 0.4,
                           hz.rotor("Rotor", [1.9, 3.5], half_length=2.0, speed=55) +
                           hz.saw("Saw", [0, 9.0], distance_x=3.5, speed=0.5)),

        "Finish_Flag": (7, "FINISH_LINE", 1.0, finish_banner(3.0)),
        "Finish_Guarded": (9, "FINISH_LINE", 0.5,
                           hz.saw("Guard", [0, 3.0], distance_x=3.6, speed=0.35) + finish_banner(6.0)),
    }


def drifting_clouds():
    """Clouds drifting slowly across the shaft: scenery only."""
    return [{"template": "Decor/Cloud", "name": "Cloud%d" % i,
             "transform": {"position": [x, y], "scale": scale},
             "components": [comp("MoveLeftToRight", moveDistanceX=1.2, speed=speed, timeOffset=phase,
                                 ignoreSawSpeed=True)]}
            for i, (x, y, scale, speed, phase) in enumerate([(-2.6, 2.0, 0.8, 0.1, 0.0), (2.4, 4.6, 0.6, 0.13, 2.0),
                                                            (-1.8, 6.8, 0.7, 0.08, 4.0)])]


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
