#!/usr/bin/env python3
"""Writes the game's bundled content (templates, data assets, the game scene) below content/.
Edit these scripts and run `tools/content/build.py` again; `skystack --check-content` then
reports anything that does not resolve."""

import levels
import pause
import pieces
import scene
import segments
import shaders
import textures
import title


def main():
    pause.build_all()
    pieces.build_all()
    names = segments.build_all()
    levels.build_all(names, segments.level_path)
    scene.build_all()
    title.build_all()
    shaders.build_all()
    textures.build_all()


if __name__ == "__main__":
    main()
