"""Small builders for the JSON object trees of scenes and templates."""

import json
import math
import os

CONTENT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

# Layers (0-31). 2 is the engine's "ignore casts" layer.
LAYER_DEFAULT = 0
LAYER_IGNORE_CASTS = 2
LAYER_GROUND = 4  # the ground around the base: scenery the menus still show
LAYER_UI = 5
LAYER_HAZARD = 8
LAYER_BLOCK = 9
LAYER_CHARACTER = 10

# Sorting orders of world sprites, back to front.
ORDER_DECOR = -80
ORDER_BACKGROUND_TOWER = -60  # background towers sit at -60 .. -63
ORDER_SCENERY = -20
ORDER_BLOCK = 0
ORDER_HAZARD = 10
ORDER_CHARACTER = 20
ORDER_EFFECT = 30


def obj(name, *, pos=None, rot=None, scale=None, layer=None, active=None, components=(), children=()):
    """One scene object."""
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    transform = {}
    if pos is not None:
        transform["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        transform["rotation"] = rot
    if scale is not None:
        transform["scale"] = scale
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = [c for c in components if c is not None]
    if children:
        o["children"] = [c for c in children if c is not None]
    return o


def comp(type_name, enabled=None, **fields):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def sprite(shape, size, color, order=ORDER_BLOCK, **extra):
    return comp("SpriteRenderer", shape=shape, size=size, color=color, sortingOrder=order, **extra)


def rect(size, color, order=ORDER_BLOCK):
    return sprite("Rectangle", size, color, order)


def rounded(size, color, radius, order=ORDER_BLOCK):
    return sprite("RoundedRectangle", size, color, order, cornerRadius=radius)


def circle(diameter, color, order=ORDER_BLOCK):
    return sprite("Circle", [diameter, diameter], color, order)


def polygon(points, color, order=ORDER_BLOCK):
    return sprite("Polygon", [1, 1], color, order, points=[[round(x, 4), round(y, 4)] for x, y in points])


def star(points, outer, inner, phase=0.0):
    """Corners of a star (saw teeth) around the origin."""
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = phase + math.pi * i / points
        corners.append((radius * math.cos(angle), radius * math.sin(angle)))
    return corners


def body(kind, **extra):
    return comp("Rigidbody2D", bodyType=kind, **extra)


def box(size, trigger=False, offset=None):
    fields = {"size": size}
    if trigger:
        fields["isTrigger"] = True
    if offset is not None:
        fields["offset"] = offset
    return comp("BoxCollider2D", **fields)


PAUSE_LAYERS = ["Hazards", "Character", "Effects", "Sounds"]


def pauseable(kind, layer):
    """A ready pauseable (PauseableRigidbody, ...) of one of PAUSE_LAYERS."""
    assert layer in PAUSE_LAYERS
    return comp(kind, layer="pause/" + layer)


def template_ref(path):
    return {"template": path}


def local_ref(subpath=""):
    """A reference to the object that holds the component, or to `subpath` below it; written out
    as the full path from the top of the file (builders of parts do not know where they sit)."""
    return {LOCAL: subpath}


LOCAL = "$local"


def _resolve_local_refs(value, path):
    if isinstance(value, dict):
        if set(value) == {LOCAL}:
            parts = path.split("/")
            for part in value[LOCAL].split("/") if value[LOCAL] else []:
                if part == "..":
                    parts.pop()
                else:
                    parts.append(part)
            return "/".join(parts)
        return {k: _resolve_local_refs(v, path) for k, v in value.items()}
    if isinstance(value, list):
        return [_resolve_local_refs(v, path) for v in value]
    return value


def _resolve_tree(o, parent_path):
    name = o.get("name", "Object")
    path = name if not parent_path else parent_path + "/" + name
    for c in o.get("components", []):
        if "fields" in c:
            c["fields"] = _resolve_local_refs(c["fields"], path)
    for child in o.get("children", []):
        _resolve_tree(child, path)


def write(relative_path, value, comment=None):
    for root in value.get("objects", [value] if "name" in value else []):
        _resolve_tree(root, "")
    path = os.path.join(CONTENT, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if comment:
            f.write("// " + comment + "\n")
        json.dump(value, f, indent=1)
        f.write("\n")


def template(path, root, comment=None):
    write(os.path.join("Resources", path + ".tpl.json"), root, comment)


def asset(name, type_name, comment=None, **fields):
    write(os.path.join("data", name + ".asset.json"), {"type": type_name, "fields": fields}, comment)
