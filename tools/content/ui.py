"""UI builders: rectangles on the 1080 x 1920 reference canvas."""

from common import *
import palette as p

FONT_HUGE = 150
FONT_BIG = 96
FONT_MID = 64
FONT_SMALL = 44
FONT_TINY = 34

LIP = 14  # how far a raised face stands above its darker lip, reference units


def rect_transform(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max or anchor_min),
                pivot=list(pivot), anchoredPosition=list(pos), sizeDelta=list(size))


def element(name, *, anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0),
            components=(), children=(), active=None):
    return obj(name, layer=LAYER_UI, active=active,
               components=[rect_transform(anchor_min, anchor_max, pivot, pos, size)] + list(components),
               children=children)


def column(name, components=(), children=(), active=None):
    """A stretched element narrowed to the 9:16 play column: what is anchored to its corners
    stays over the play area on landscape screens."""
    return stretch(name, components=[comp("ColumnFitter", maxAspect=9 / 16)] + list(components), children=children,
                   active=active)


def stretch(name, components=(), children=(), inset=0, pos=(0, 0), active=None):
    return element(name, anchor_min=(0, 0), anchor_max=(1, 1), size=(-2 * inset, -2 * inset), pos=pos,
                   components=components, children=children, active=active)


def image(color, shape="RoundedRectangle", radius=24, fill=None, raycast=True, texture=None):
    fields = dict(color=color, shape=shape, cornerRadius=radius, raycastTarget=raycast)
    if fill is not None:
        fields["fillAmount"] = fill
    if texture is not None:
        fields["texture"] = texture
    return comp("UIImage", **fields)


def text(value, size=FONT_MID, color=p.INK, alignment="Center", bold=True):
    """One line that shrinks rather than spilling out of its element."""
    return comp("UIText", text=value, fontSize=size, color=color, alignment=alignment, bold=bold,
                shrinkToFit=True, raycastTarget=False)


def label(name, value, font_size=FONT_MID, color=p.INK, alignment="Center", **place):
    return element(name, components=[text(value, font_size, color, alignment)], **place)


def face_area(name, components=(), children=(), inset=0):
    """An element over the raised face of a `raised` element (above its lip)."""
    return element(name, anchor_min=(0, 0), anchor_max=(1, 1), pos=(0, LIP / 2), size=(-2 * inset, -LIP - 2 * inset),
                   components=components, children=children)


def raised(path, color, radius, lip=None):
    """A face standing on a darker lip of its own shape. The element's own image has the face's
    colour (so the face reads as the element's colour), under the lip and the face children.
    Returns (components for the element, its first children); `path` is the element's path,
    for its button to tint the face when pressed."""
    lip = lip or p.shade(color, 0.75)
    return [image(color, radius=radius), comp("UIButton", targetGraphic=ref(path + "/Face", "UIImage"))], [
        stretch("Lip", components=[image(lip, radius=radius, raycast=False)]),
        face_area("Face", components=[image(color, radius=radius, raycast=False)]),
    ]


def ref(path, component=None):
    return {"object": path, "component": component} if component else path


def button(name, caption, color, *, path, components=(), size=(520, 150), caption_color=p.WHITE, font=FONT_MID,
           **place):
    """A raised button with a caption; `path` is where the button sits in its file."""
    looks, parts = raised(path + "/" + name, color, 40)
    return element(name, size=size, components=looks + list(components), children=parts + [
        face_area("Caption", components=[text(caption, font, caption_color)])], **place)
