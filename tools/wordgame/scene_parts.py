"""Building blocks of the word game's scene files: transforms, objects and the
common components, as the scene loader reads them."""

BROWN = "#5D4037"
# Backgrounds cover the screen in their own proportions (1280 x 720), cut at
# the sides of a tall screen rather than stretched.
COVER = {"type": "AspectRatioFitter", "aspectMode": "EnvelopeParent", "aspectRatio": 1280 / 720}


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None):
    t = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        t["pivot"] = list(pivot)
    return t


def stretch(inset=0):
    return rect((0, 0), (1, 1), (-2 * inset, -2 * inset))


def obj(name, transform, components=(), children=(), **extra):
    o = {"name": name, "transform": transform, "components": list(components)}
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def image(sprite=None, color=None, raycast=False, **more):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(more)
    return c


def text(value, size, color=BROWN, align="MiddleCenter", bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False}


def call(target, operation, argument=None):
    c = {"target": target, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def dialog_animator():
    return {"type": "Animator", "clips": ["animations/DialogOn", "animations/DialogOff"],
            "triggers": {"On": "DialogOn", "Off": "DialogOff"}}
