"""Colour and number helpers shared by the SVG art generators."""


def f2(v):
    """Two-decimal number text without trailing zeros (opacities)."""
    return ("%.2f" % v).rstrip("0").rstrip(".")


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(x)))) for x in c)


def light(h, k=0.35):
    r, g, b = rgb(h)
    return hexc((r + (255 - r) * k, g + (255 - g) * k, b + (255 - b) * k))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ra, rb)))
