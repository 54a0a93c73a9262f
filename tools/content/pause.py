"""The pause layers: what the game's pause holds, group by group."""

from common import *


def build_all():
    comments = {
        "Hazards": "Killing parts and projectiles.",
        "Character": "The character and what it stands on.",
        "Effects": "Particles and other effects.",
        "Sounds": "Sound effects (not the music, which plays on under a filter, nor button clicks).",
    }
    for name in PAUSE_LAYERS:
        asset("pause/" + name, "PauseLayer", comments[name])
