"""Worlds and their levels. Each world brings one new kind of hazard and teaches it on its first
level, after a calm opening; from there its levels grow longer, denser and faster step by step.
Every level opens with a calm segment."""

import json

from common import asset

# Per world: the segments its random levels draw from (its own hazards and the earlier
# worlds'), how many segments such a level has, and its levels as (segments bottom first,
# camera speed, saw speed).
CALM = ["Reward_Calm", "Reward_Steps", "Reward_Clouds"]
FINISH = ["Finish_Flag", "Finish_Guarded"]
SAWS = ["Saw_Slow", "Saw_Fast", "Saw_Lift", "Saw_Diagonal", "Saw_Doors", "Saw_Twin", "Saw_Gauntlet", "Ledge_Boost"]
CANNONS = ["Cannon_Left", "Cannon_Right", "Cannon_Both", "Cannon_Volley", "Mixed_CannonSaw",
           "Swing_Single", "Swing_Double", "Swing_Shears", "Mixed_SawSwing"]
ROTORS = ["Rotor_Side", "Rotor_Cross", "Rotor_Twin", "Ledge_Steps", "Mixed_CannonRotor", "Mixed_RotorSaw"]

WORLDS = [
    ("Meadow", CALM + SAWS + FINISH, 5, [
        (["Reward_Clouds", "Saw_Intro", "Reward_Calm", "Saw_Slow", "Saw_Lift", "Reward_Steps", "Finish_Flag"],
         3.0, 0.8),
        (["Reward_Calm", "Saw_Slow", "Saw_Lift", "Reward_Clouds", "Saw_Diagonal", "Saw_Slow", "Finish_Flag"],
         3.0, 0.85),
        (["Reward_Clouds", "Saw_Slow", "Saw_Doors", "Reward_Steps", "Saw_Diagonal", "Saw_Twin", "Saw_Lift",
          "Finish_Flag"], 3.5, 0.85),
        (["Reward_Clouds", "Saw_Slow", "Saw_Twin", "Saw_Doors", "Reward_Calm", "Saw_Fast", "Ledge_Boost",
          "Saw_Diagonal", "Finish_Flag"], 3.5, 0.9),
        (["Reward_Calm", "Saw_Diagonal", "Saw_Twin", "Saw_Fast", "Reward_Steps", "Saw_Doors", "Saw_Gauntlet",
          "Saw_Lift", "Finish_Guarded"], 4.0, 0.9),
        (["Reward_Clouds", "Saw_Twin", "Saw_Fast", "Saw_Doors", "Ledge_Boost", "Reward_Calm", "Saw_Gauntlet",
          "Saw_Diagonal", "Saw_Twin", "Finish_Guarded"], 4.0, 0.95),
    ]),
    ("Canyon", CALM + SAWS + CANNONS + FINISH, 6, [
        (["Reward_Calm", "Cannon_Intro", "Saw_Slow", "Reward_Clouds", "Cannon_Left", "Saw_Lift", "Cannon_Right",
          "Reward_Steps", "Finish_Flag"], 3.5, 0.85),
        (["Reward_Steps", "Cannon_Left", "Saw_Diagonal", "Cannon_Right", "Reward_Calm", "Swing_Single",
          "Cannon_Left", "Saw_Doors", "Finish_Flag"], 3.5, 0.9),
        (["Reward_Clouds", "Cannon_Right", "Swing_Single", "Mixed_CannonSaw", "Reward_Calm", "Cannon_Both",
          "Saw_Twin", "Swing_Double", "Cannon_Left", "Finish_Flag"], 4.0, 0.9),
        (["Reward_Calm", "Cannon_Both", "Swing_Shears", "Saw_Fast", "Cannon_Volley", "Reward_Steps",
          "Mixed_SawSwing", "Cannon_Right", "Saw_Doors", "Swing_Double", "Finish_Guarded"], 4.0, 0.95),
        (["Reward_Steps", "Cannon_Volley", "Swing_Double", "Mixed_CannonSaw", "Saw_Twin", "Reward_Clouds",
          "Cannon_Both", "Swing_Shears", "Saw_Gauntlet", "Cannon_Left", "Mixed_SawSwing", "Finish_Guarded"],
         4.5, 0.95),
        (["Reward_Clouds", "Mixed_CannonSaw", "Swing_Shears", "Cannon_Volley", "Saw_Gauntlet", "Reward_Calm",
          "Cannon_Both", "Mixed_SawSwing", "Swing_Double", "Cannon_Right", "Saw_Fast", "Cannon_Volley",
          "Finish_Guarded"], 4.5, 1.0),
    ]),
    ("Storm", CALM + SAWS + CANNONS + ROTORS + FINISH, 7, [
        (["Reward_Clouds", "Rotor_Intro", "Saw_Slow", "Rotor_Side", "Reward_Calm", "Cannon_Left", "Rotor_Side",
          "Swing_Single", "Reward_Steps", "Ledge_Steps", "Saw_Diagonal", "Rotor_Cross", "Finish_Flag"], 4.0, 0.9),
        (["Reward_Calm", "Rotor_Side", "Saw_Twin", "Rotor_Cross", "Cannon_Right", "Reward_Clouds", "Rotor_Twin",
          "Swing_Single", "Mixed_RotorSaw", "Reward_Steps", "Cannon_Both", "Rotor_Side", "Saw_Doors",
          "Finish_Flag"], 4.0, 0.95),
        (["Reward_Steps", "Rotor_Cross", "Mixed_CannonRotor", "Saw_Fast", "Rotor_Twin", "Reward_Calm",
          "Swing_Double", "Ledge_Steps", "Mixed_RotorSaw", "Cannon_Volley", "Reward_Clouds", "Rotor_Side",
          "Swing_Shears", "Rotor_Cross", "Finish_Flag"], 4.5, 0.95),
        (["Reward_Clouds", "Rotor_Twin", "Mixed_SawSwing", "Rotor_Cross", "Cannon_Both", "Reward_Steps",
          "Mixed_CannonRotor", "Saw_Gauntlet", "Rotor_Side", "Swing_Shears", "Reward_Calm", "Mixed_RotorSaw",
          "Cannon_Volley", "Rotor_Twin", "Saw_Twin", "Finish_Guarded"], 4.5, 1.0),
        (["Reward_Calm", "Mixed_RotorSaw", "Rotor_Twin", "Cannon_Volley", "Swing_Double", "Reward_Clouds",
          "Rotor_Cross", "Mixed_CannonRotor", "Saw_Gauntlet", "Rotor_Twin", "Reward_Steps", "Mixed_SawSwing",
          "Ledge_Steps", "Cannon_Both", "Rotor_Side", "Swing_Shears", "Finish_Guarded"], 5.0, 1.0),
        (["Reward_Clouds", "Rotor_Twin", "Mixed_CannonRotor", "Saw_Gauntlet", "Rotor_Cross", "Swing_Shears",
          "Reward_Calm", "Mixed_RotorSaw", "Cannon_Volley", "Rotor_Twin", "Mixed_SawSwing", "Reward_Steps",
          "Rotor_Side", "Mixed_CannonSaw", "Swing_Double", "Rotor_Cross", "Saw_Twin", "Finish_Guarded"], 5.0, 1.05),
    ]),
]


def settings_json(seed, camera_speed, saw_speed, count, segments):
    record = {"seed": seed, "cameraSpeed": camera_speed, "sawSpeed": saw_speed,
              "numberOfSegments": count, "segments": segments}
    return json.dumps(record, separators=(",", ":"))


def build_all(segment_names, level_path):
    world_names = []
    for world_index, (world, pool, random_count, levels) in enumerate(WORLDS):
        missing = [n for n in pool if n not in segment_names]
        assert not missing, "unknown segments in %s's pool: %s" % (world, missing)
        random_pool = ["segments/" + n for n in pool]
        level_names = []
        for i, (segments, camera, saw) in enumerate(levels):
            name = "%s_%d" % (world, i + 1)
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
