"""The game's colours: flat and bright, readable on a phone.

Every piece is a base colour with a lighter top and a darker bottom of the same hue, so a
stack reads as separate blocks. The player's things are candy colours; hazards are steel and
one red with dark outlines, and nothing friendly uses that red."""

# Shared neutrals.
WHITE = "#FFFFFF"
INK = "#26233A"          # outlines, text, dark parts
INK_SOFT = "#26233A66"   # shadows and tracks
SHINE = "#FFFFFF59"      # lighter top of a piece, over its own colour

# Blocks the player drops, and their darker edges.
RED = "#FF5A5F"
RED_DARK = "#D63A4A"
BLUE = "#3A86FF"
BLUE_DARK = "#2A63C9"
YELLOW = "#FFBE0B"
YELLOW_DARK = "#E08E00"
GREEN = "#2EC4B6"
GREEN_DARK = "#1C978B"

# The character.
HERO = "#8B5CF6"
HERO_DARK = "#6D3FD8"
HERO_BELLY = "#D9CCFF"
CHEEK = "#FF8FB1"

# Hazards: steel with a dark outline, red for what cuts.
STEEL = "#D5DCE6"
STEEL_DARK = "#8A94A8"
DANGER = "#E5233D"
DANGER_DARK = "#A4122A"
WARNING = "#FFD23F"
BLOOD = "#C1121F"
BLOOD_DARK = "#8E0B17"

# Fixed blocks of segments and the ground.
STONE = "#7A7394"
STONE_LIGHT = "#A59DC2"
STONE_DARK = "#5A5474"
EARTH = "#8C5E3C"
GRASS = "#5CC46A"
GRASS_DARK = "#3FA34F"

# Rewards, the finish and highlights.
GOLD = "#FFD23F"
CLOUD = "#FFFFFFC8"

# Menus.
PANEL = "#FFFFFF"
WORLD_FILL = "#B9F3D9"     # completed share of a world
LEVEL_DONE = "#FFD23F"     # a completed level
SCRIM = "#26233A99"        # behind the fail overlay
SCRIM_LIGHT = "#26233A59"  # behind the win overlay, where the celebration still shows
BUTTON_GO = "#2EC46A"
BUTTON_RETRY = "#3A86FF"
BUTTON_BACK = INK


def with_alpha(color, alpha):
    """`color` ("#RRGGBB") with alpha 0..1."""
    return "%s%02X" % (color[:7], round(alpha * 255))


# Per world: the sky at the foot of a level, the sky at its top, the far scenery's colours
# (ground silhouettes near and far, and the sun or moon), and the ground under the tower (its
# soil, the soil's spots, the turf along its top, and the cap on the tower's base).
WORLDS = {
    "Meadow": dict(bottom="#9BE3FF", top="#4F9DF0", near="#6CC46F", far="#A5DB8C", light="#FFF3B0",
                   soil="#8C5E3C", spots="#6B4529", turf="#3FA34F", cap="#5CC46A"),
    "Canyon": dict(bottom="#FFC98B", top="#E85D8A", near="#C8553D", far="#E58A5C", light="#FFE9A8",
                   soil="#A4472B", spots="#7E3320", turf="#D9783F", cap="#EFA35C"),
    "Storm": dict(bottom="#5B6BAE", top="#17163A", near="#2E2F5E", far="#444A85", light="#F4F1DE",
                  soil="#2B2A4A", spots="#1E1D38", turf="#2F7F78", cap="#3FA39A"),
}
WORLD_ORDER = ("Meadow", "Canyon", "Storm")


def shade(color, factor):
    """`color` ("#RRGGBB" or "#RRGGBBAA") with its red, green and blue times `factor`."""
    channels = [min(255, round(int(color[i:i + 2], 16) * factor)) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % c for c in channels) + color[7:9]
