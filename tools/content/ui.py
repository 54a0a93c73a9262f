"""UI builders: rectangles on the 1080 x 1920 reference canvas."""

from common import *
import palette as p

FONT_BIG = 96
FONT_MID = 64
FONT_SMALL = 44


def rect_transform(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max or anchor_min),
                pivot=list(pivot), anchoredPosition=list(pos), sizeDelta=list(size))


def element(name, *, anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0),
            components=(), children=(), active=None):
    return obj(name, layer=LAYER_UI, active=active,
               components=[rect_transform(anchor_min, anchor_max, pivot, pos, size)] + list(components),
               children=children)


def stretch(name, components=(), children=(), inset=0):
    return element(name, anchor_min=(0, 0), anchor_max=(1, 1), size=(-2 * inset, -2 * inset),
                   components=components, children=children)


def image(color, shape="RoundedRectangle", radius=24, fill=None, raycast=True):
    fields = dict(color=color, shape=shape, cornerRadius=radius, raycastTarget=raycast)
    if fill is not None:
        fields["fillAmount"] = fill
    return comp("UIImage", **fields)


def text(value, size=FONT_MID, color=p.INK, alignment="Center", bold=True):
    return comp("UIText", text=value, fontSize=size, color=color, alignment=alignment, bold=bold,
                raycastTarget=False)


def label(name, value, font_size=FONT_MID, color=p.INK, **place):
    return element(name, components=[text(value, font_size, color)], **place)


def button(name, caption, color, *, components=(), size=(520, 150), caption_color=p.WHITE, **place):
    """A button with a rounded face and a caption child."""
    return element(name, size=size, components=[image(color, radius=40), comp("UIButton")] + list(components),
                   children=[stretch("Caption", components=[text(caption, FONT_MID, caption_color)])], **place)
