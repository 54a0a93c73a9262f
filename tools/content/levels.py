"""Worlds and their levels. Each world brings one new kind of hazard and teaches it on its first
level, after a calm opening; from there its levels grow longer, denser and faster step by step.
Every level opens with a calm segment."""

import json

from common import asset

# Per world: the segments its random levels draw from (its own hazards and the earlier
# worlds'), how many segments such a level has, its camera and saw speeds, its climb and its
# levels' cuts.
CALM = ["Reward_Calm", "Reward_Steps", "Reward_Clouds"]
FINISH = ["Finish_Flag", "Finish_Guarded"]
SAWS = ["Saw_Slow", "Saw_Fast", "Saw_Lift", "Saw_Diagonal", "Saw_Doors", "Saw_Twin", "Saw_Gauntlet", "Ledge_Boost"]
CANNONS = ["Cannon_Left", "Cannon_Right", "Cannon_Both", "Cannon_Volley", "Mixed_CannonSaw",
           "Swing_Single", "Swing_Double", "Swing_Shears", "Mixed_SawSwing"]
ROTORS = ["Rotor_Side", "Rotor_Cross", "Rotor_Twin", "Rotor_Fast", "Rotor_Gate", "Ledge_Steps", "Mixed_CannonRotor",
          "Mixed_RotorSaw", "Mixed_RotorSwing"]

C, S = "Reward_Calm", "Reward_Clouds"

# A world's climb runs bottom first; a level's cut is where its climb ends (counted in segments).
# A level climbs the whole climb of the level before it and more, at the same speeds, so a level
# is never easier than the next (a hazard's phase as the climber reaches it stays as it was);
# the calm segments between hazards vary the look and leave time to breathe.
WORLDS = [
    ("Meadow", CALM + SAWS + FINISH, 5, 3.5, 0.9,
     [S, "Saw_Intro", C, "Saw_Slow", S, "Saw_Lift", C, "Saw_Doors", "Saw_Twin", S, "Saw_Diagonal", "Saw_Fast", C,
      "Saw_Twin", "Ledge_Boost", "Saw_Gauntlet", S, "Saw_Doors", C, "Saw_Slow", C, "Saw_Gauntlet",
      "Saw_Twin", "Saw_Fast", "Saw_Diagonal"],
     [7, 10, 13, 17, 21, 25]),
    ("Canyon", CALM + SAWS + CANNONS + FINISH, 8, 4.0, 0.9,
     [C, "Cannon_Intro", S, "Cannon_Right", C, "Swing_Single", "Mixed_CannonSaw", S, "Saw_Twin", "Cannon_Left", C,
      "Swing_Double", "Cannon_Both", S, "Mixed_SawSwing", C, "Cannon_Left", C, "Saw_Gauntlet",
      "Cannon_Volley", S, "Swing_Double", C, "Swing_Shears"],
     [7, 10, 13, 17, 20, 24]),
    ("Storm", CALM + SAWS + CANNONS + ROTORS + FINISH, 9, 5.5, 1.1,
     [S, "Rotor_Intro", C, "Rotor_Side", S, "Rotor_Cross", "Saw_Slow", C, "Rotor_Twin", "Cannon_Right", S,
      "Swing_Single", "Mixed_RotorSaw", C, "Rotor_Cross", "Rotor_Side", S, "Swing_Shears", "Rotor_Fast",
      "Rotor_Gate", "Saw_Twin", "Rotor_Side", S, "Mixed_RotorSwing", "Rotor_Fast", "Rotor_Twin", "Rotor_Gate",
      "Mixed_RotorSaw", "Rotor_Fast", "Swing_Double"],
     [13, 16, 19, 22, 27, 30]),
]


def settings_json(seed, camera_speed, saw_speed, count, segments):
    record = {"seed": seed, "cameraSpeed": camera_speed, "sawSpeed": saw_speed,
              "numberOfSegments": count, "segments": segments}
    return json.dumps(record, separators=(",", ":"))


def build_all(segment_names, level_path):
    world_names = []
    for world_index, (world, pool, random_count, camera, saw, climb, cuts) in enumerate(WORLDS):
        missing = [n for n in pool + climb if n not in segment_names]
        assert not missing, "unknown segments in %s: %s" % (world, missing)
        random_pool = ["segments/" + n for n in pool]
        level_names = []
        for i, cut in enumerate(cuts):
            name = "%s_%d" % (world, i + 1)
            segments = climb[:cut] + ["Finish_Guarded" if i + 1 == len(cuts) else "Finish_Flag"]
            # The random level after a world's last level is drawn with that level's settings:
            # from the world's own segments, shorter than its last levels, so it stays in the
            # world's range.
            settings = settings_json(100 * (world_index + 1) + i, camera, saw, random_count, random_pool)
            asset(name, "LevelData", segments=",".join(level_path(s) for s in segments), settings=settings)
            level_names.append(name)
        asset(world, "WorldData", _levels=level_names)
        world_names.append(world)
    asset("Worlds", "WorldDataCollection", "The worlds in menu order.", _worlds=world_names)
    asset("RandomLevel", "LevelData", "The settings of random levels started from the command line "
          "(--random SEED replaces the seed). Not part of any world.",
          segments="", settings=settings_json(0, 4.0, 0.95, 6, ["segments/" + n for n in segment_names]))
