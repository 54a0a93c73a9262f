"""Worlds and their levels. Difficulty rises through each world (faster camera, faster
hazards, more segments) and from world to world."""

import json

from common import asset

# Each level: (segments bottom first, camera speed, saw speed). Later levels are longer, faster
# and mix more hazard kinds; each world's hazards move faster than the last one's.
WORLDS = [
    ("Meadow", [
        (["Reward_Calm", "Saw_Slow", "Swing_Single", "Finish_Flag"], 3.0, 0.8),
        (["Saw_Slow", "Reward_Steps", "Swing_Single", "Saw_Lift", "Finish_Flag"], 3.5, 0.85),
        (["Saw_Lift", "Rotor_Side", "Reward_Calm", "Saw_Slow", "Ledge_Steps", "Finish_Flag"], 3.5, 0.9),
        (["Swing_Single", "Ledge_Boost", "Saw_Twin", "Reward_Steps", "Rotor_Side", "Finish_Guarded"], 4.0, 0.9),
        (["Saw_Slow", "Cannon_Left", "Ledge_Steps", "Swing_Single", "Saw_Twin", "Rotor_Side", "Finish_Guarded"],
         4.0, 1.0),
        (["Saw_Twin", "Swing_Single", "Cannon_Left", "Reward_Calm", "Rotor_Side", "Ledge_Boost", "Saw_Lift",
          "Finish_Guarded"], 4.5, 1.0),
    ]),
    ("Canyon", [
        (["Cannon_Left", "Saw_Fast", "Reward_Calm", "Rotor_Cross", "Swing_Single", "Finish_Flag"], 4.5, 1.0),
        (["Rotor_Side", "Swing_Double", "Saw_Fast", "Reward_Steps", "Cannon_Left", "Saw_Twin", "Finish_Flag"],
         4.5, 1.05),
        (["Mixed_SawSwing", "Cannon_Left", "Ledge_Boost", "Rotor_Cross", "Reward_Calm", "Saw_Fast",
          "Finish_Guarded"], 5.0, 1.05),
        (["Saw_Lift", "Rotor_Side", "Mixed_CannonRotor", "Swing_Double", "Ledge_Steps", "Saw_Fast", "Saw_Twin",
          "Finish_Flag"], 5.0, 1.1),
        (["Cannon_Both", "Swing_Double", "Rotor_Cross", "Reward_Steps", "Saw_Twin", "Mixed_SawSwing",
          "Cannon_Left", "Finish_Guarded"], 5.5, 1.1),
        (["Saw_Gauntlet", "Mixed_CannonRotor", "Swing_Double", "Ledge_Steps", "Saw_Fast", "Rotor_Cross",
          "Cannon_Both", "Mixed_SawSwing", "Finish_Guarded"], 5.5, 1.15),
    ]),
    ("Storm", [
        (["Saw_Fast", "Cannon_Both", "Rotor_Cross", "Swing_Double", "Reward_Calm", "Saw_Twin", "Mixed_SawSwing",
          "Finish_Flag"], 5.5, 1.15),
        (["Saw_Gauntlet", "Swing_Double", "Mixed_SawSwing", "Cannon_Both", "Reward_Steps", "Rotor_Cross",
          "Saw_Fast", "Mixed_CannonRotor", "Finish_Guarded"], 6.0, 1.2),
        (["Mixed_CannonRotor", "Saw_Twin", "Rotor_Side", "Cannon_Both", "Saw_Gauntlet", "Ledge_Boost",
          "Swing_Double", "Saw_Fast", "Finish_Flag"], 6.0, 1.25),
        (["Saw_Gauntlet", "Rotor_Cross", "Mixed_SawSwing", "Saw_Fast", "Cannon_Both", "Reward_Calm",
          "Mixed_CannonRotor", "Swing_Double", "Saw_Twin", "Finish_Guarded"], 6.5, 1.3),
        (["Swing_Double", "Saw_Gauntlet", "Mixed_CannonRotor", "Ledge_Boost", "Saw_Twin", "Rotor_Cross",
          "Cannon_Both", "Mixed_SawSwing", "Saw_Fast", "Finish_Guarded"], 6.5, 1.35),
        (["Saw_Gauntlet", "Cannon_Both", "Rotor_Cross", "Mixed_SawSwing", "Mixed_CannonRotor", "Saw_Fast",
          "Swing_Double", "Saw_Gauntlet", "Cannon_Both", "Mixed_SawSwing", "Finish_Guarded"], 7.0, 1.4),
    ]),
]


def settings_json(seed, camera_speed, saw_speed, count, segments):
    record = {"seed": seed, "cameraSpeed": camera_speed, "sawSpeed": saw_speed,
              "numberOfSegments": count, "segments": segments}
    return json.dumps(record, separators=(",", ":"))


def build_all(segment_names, level_path):
    random_pool = ["segments/" + n for n in segment_names]
    world_names = []
    for world_index, (world, levels) in enumerate(WORLDS):
        level_names = []
        for i, (segments, camera, saw) in enumerate(levels):
            name = "%s_%d" % (world, i + 1)
            # A level's settings also shape the random levels that follow the world's last level.
            settings = settings_json(100 * (world_index + 1) + i, camera, saw, 5 + world_index, random_pool)
            asset(name, "LevelData", segments=",".join(level_path(s) for s in segments), settings=settings)
            level_names.append(name)
        asset(world, "WorldData", _levels=level_names)
        world_names.append(world)
    asset("Worlds", "WorldDataCollection", "The worlds in menu order.", _worlds=world_names)
    asset("RandomLevel", "LevelData", "The settings of random levels started from the command line "
          "(--random SEED replaces the seed). Not part of any world.",
          segments="", settings=settings_json(0, 4.5, 1.0, 6, random_pool))
