"""Drawing helpers for world sprites: outlined and shaded flat shapes built from the engine's
basic shapes. Each returns scene objects (visual children only: no colliders, no bodies)."""

import math

from common import *
import palette as p

OUTLINE = 0.06  # world units around outlined pieces

# The ground and the tower's base draw under every block (whose parts use ORDER_BLOCK and up).
ORDER_GROUND = ORDER_BLOCK - 10
ORDER_BASE = ORDER_BLOCK - 7


def piece(name, pos, sprite_component, children=(), rot=None, scale=None, active=None):
    return obj(name, pos=pos, rot=rot, scale=scale, active=active, components=[sprite_component],
               children=children)


def outlined_rounded(name, size, color, radius, order, pos=(0, 0), outline=OUTLINE, children=()):
    """A rounded box with a dark outline; `children` sit on the face."""
    return [
        piece(name + "Outline", list(pos), rounded([size[0] + 2 * outline, size[1] + 2 * outline], p.INK,
                                                   radius + outline, order)),
        piece(name, list(pos), rounded(size, color, radius, order + 1), children=children),
    ]


def outlined_circle(name, diameter, color, order, pos=(0, 0), outline=OUTLINE, children=()):
    return [
        piece(name + "Outline", list(pos), circle(diameter + 2 * outline, p.INK, order)),
        piece(name, list(pos), circle(diameter, color, order + 1), children=children),
    ]


def bolt(name, pos, diameter, order, color=p.STEEL_DARK):
    """A round bolt head with a dark rim."""
    return outlined_circle(name, diameter, color, order, pos=pos, outline=diameter * 0.18)


def ellipse_arc(rx, ry, start, end, steps, centre=(0.0, 0.0)):
    """Points along an ellipse from angle `start` to `end` (radians)."""
    return [(centre[0] + rx * math.cos(start + (end - start) * i / steps),
             centre[1] + ry * math.sin(start + (end - start) * i / steps)) for i in range(steps + 1)]


def grown(points, amount):
    """A convex-ish outline around `points`: each corner pushed out from the centre."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    out = []
    for x, y in points:
        dx, dy = x - cx, y - cy
        length = math.hypot(dx, dy) or 1.0
        out.append((x + dx / length * amount, y + dy / length * amount))
    return out


def shaded_box(size, color, dark, order, radius=0.0):
    """A flat box with a darker bottom band and a light top line: the face of a block.
    Returns (component of the root, children)."""
    w, h = size
    edge = h * 0.16
    base = rounded(size, dark, radius, order) if radius else rect(size, dark, order)
    face_size = [w, h - edge]
    face = rounded(face_size, color, radius, order + 1) if radius else rect(face_size, color, order + 1)
    children = [
        piece("Face", [0, edge / 2], face),
        piece("Shine", [0, h / 2 - edge * 0.9], rounded([w - 2 * max(radius, 0.06), edge * 0.55], p.SHINE,
                                                        edge * 0.27, order + 2)),
    ]
    return base, children
