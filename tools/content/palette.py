"""The game's colours: flat and bright, readable on a phone."""

RED = "#E94F37"
BLUE = "#3F88C5"
YELLOW = "#F6AE2D"
GREEN = "#44BBA4"
WHITE = "#FFFFFF"
INK = "#1B1B2F"
STEEL = "#8D99AE"
STEEL_DARK = "#4A5568"
DANGER = "#D7263D"
DANGER_DARK = "#8C1C13"
BLOOD = "#B80C09"
STONE = "#6D6875"
STONE_LIGHT = "#B5838D"
GOLD = "#FFD166"
CLOUD = "#FFFFFFB0"

# Per world: sky at the bottom, sky at the top, scenery tint.
WORLDS = {
    "Meadow": ("#9AD7F5", "#FFF1C1", "#6BBF59"),
    "Canyon": ("#F7B267", "#7B5EA7", "#C8553D"),
    "Storm": ("#3D5A80", "#0B132B", "#98C1D9"),
}
