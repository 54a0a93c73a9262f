"""Generated textures below content/textures/: soft white ramps that sprites and UI images
tint, for what flat shapes cannot draw (smooth fades, the touch ring, the logo)."""

import math
import os
import struct
import zlib

from common import CONTENT


def write_png(name, width, height, pixel):
    """Writes textures/<name>.png; `pixel(x, y)` gives (r, g, b, a) in 0..255, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + \
        chunk(b"IEND", b"")
    path = os.path.join(CONTENT, "textures", name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def smooth(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3.0 - 2.0 * t)


def build_all():
    # White, opaque at the top and clear at the bottom.
    write_png("ui/fade", 4, 128, lambda x, y: (255, 255, 255, round(255 * smooth(1.0 - (y + 0.5) / 128))))

    # A white ring inside a dark rim, seen on light and dark skies (where a finger landed).
    def ring(x, y):
        d = math.hypot((x + 0.5) / 32 - 1.0, (y + 0.5) / 32 - 1.0)
        band = abs(d - 0.78)
        white = smooth(1.0 - band / 0.09)
        alpha = smooth(1.0 - band / 0.17)
        ink = (38, 35, 58)
        return tuple(round(c + (255 - c) * white) for c in ink) + (round(255 * alpha),)
    write_png("fx/ring", 64, 64, ring)

    # The game's mark in white, for tinting: three staggered blocks and the figure on top.
    def logo(x, y):
        u, v = (x + 0.5) / 128, (y + 0.5) / 128

        def box(cx, cy, hw, hh, r):
            qx, qy = max(abs(u - cx) - hw + r, 0.0), max(abs(v - cy) - hh + r, 0.0)
            outside = math.hypot(qx, qy) - r
            inside = min(max(abs(u - cx) - hw, abs(v - cy) - hh), 0.0)
            return outside + inside if outside > 0 else inside
        parts = [box(0.5, 0.86, 0.36, 0.1, 0.04), box(0.55, 0.64, 0.36, 0.1, 0.04),
                 box(0.46, 0.42, 0.36, 0.1, 0.04), box(0.48, 0.2, 0.13, 0.11, 0.05)]
        edge = min(parts) * 128
        return (255, 255, 255, round(255 * smooth(0.5 - edge)))
    write_png("ui/logo", 128, 128, logo)

