#!/usr/bin/env python3
"""Generates the interface art under assets/Sprites/Panels/ and assets/Sprites/Icons/.

Run from anywhere: python3 tools/gen_ui_sprites.py. Flat shapes only (paths, rects,
circles, ellipses, strokes, opacity); no text, filters, masks, patterns, CSS, <use> or
stroke-dasharray, and gradients use percentage coordinates, so every file loads in
SDL2_image's built-in rasteriser. Sizes are pixels on the 1080x1920 canvas.
"""
import math
import os
import random

from svgkit import Kit, f2, hexc, light, mix, rgb

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites")

OUT = "#5a3418"      # warm dark outline shared by every symbol
CREAM = "#fff4dc"
BROWN = "#8a5a2b"
WHITE = "#ffffff"
GOLD = "#ffcc33"
GOLD_O = "#9a6a10"


# ---------------------------------------------------------------- helpers

KIT = Kit(ROOT, outline=OUT, dark_k=0.62, dark_warm=(0.96, 0.92), grad_prefix="u",
          signed_zero=False)
WRITTEN = KIT.written
(f, dark, ell, circ, rect, path, pts_d, poly, g, rr_d, star_pts, shine, lingrad, radgrad,
 save) = (KIT.f, KIT.dark, KIT.ell, KIT.circ, KIT.rect, KIT.path, KIT.pts_d, KIT.poly, KIT.g,
          KIT.rr_d, KIT.star_pts, KIT.shine, KIT.lingrad, KIT.radgrad, KIT.save)


def bar(x1, y1, x2, y2, fill, sw, outline=OUT, ow=None):
    """A thick stroked line with an outline: dark wide stroke under a lighter one."""
    d = "M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2))
    return [path(d, None, outline, sw + (ow if ow else 9)), path(d, None, fill, sw)]


def polybar(pts, fill, sw, outline=OUT, ow=9):
    d = pts_d(pts, False)
    return [path(d, None, outline, sw + ow), path(d, None, fill, sw)]


def sparkle(cx, cy, r, col="#fff6c2"):
    return poly(star_pts(cx, cy, r, r * 0.32, 4), col, "#c98a12", max(1.5, r * 0.16))


# ---------------------------------------------------------------- button faces (128x128)

def face(base, round_=False):
    """A coloured button face with a darker lip below and a gloss strip on top."""
    d = dark(base)
    if round_:
        return [circ(64, 66, 56, d, None),
                circ(64, 60, 56, base, d, 5),
                path("M26 44 A42 40 0 0 1 102 44", None, WHITE, 9, op=0.35)]
    return [rect(6, 12, 116, 110, d, None, rx=30),
            rect(6, 5, 116, 110, base, d, 5, rx=30),
            shine(22, 13, 84, 16, 0.32)]


def icon(name, base, symbol, round_=False):
    save("Icons/%s.svg" % name, 128, 128, face(base, round_) + symbol)


def sym_bag():
    tan = "#f2c27a"
    return [
        path("M50 31 L42 18 L55 23 L64 16 L73 23 L86 18 L78 31 Z", tan, OUT, 4),
        path("M50 38 C30 48 24 70 28 86 C31 97 42 102 64 102 C86 102 97 97 100 86 C104 70 98 48 78 38 Z", tan, OUT, 4.5),
        rect(46, 29, 36, 10, "#c98a4a", OUT, 3.5, rx=5),
        path("M36 62 C36 52 42 47 48 45", None, WHITE, 4, op=0.6),
        ell(60, 74, 17, 11, "#4aa3f0", OUT, 3),
        poly([(75, 74), (88, 64), (88, 84)], "#4aa3f0", OUT, 3),
        path("M62 64 C64 68 64 80 62 84", None, "#2f7fc8", 2.5),
        circ(52, 72, 2.6, OUT, None),
    ]


def sym_build():
    saw = [
        poly([(-13, -40), (7, -40), (13, 16), (-13, 16)], "#dfe5ec", OUT, 4),
        path("M-13 -36 " + " ".join("L-19 %s L-13 %s" % (f(-33 + 7 * i), f(-29 + 7 * i)) for i in range(7)), "#dfe5ec", OUT, 3),
        circ(0, -30, 3, "#9aa5b4", None),
        rect(-19, 14, 38, 28, "#e07a3a", OUT, 4, rx=9),
        rect(-9, 21, 18, 12, "#a8502a", OUT, 3, rx=5),
    ]
    hammer = [
        rect(-6, -22, 12, 66, "#c98a4a", OUT, 4, rx=5),
        path("M-3 -14 L-3 38", None, "#e6b07a", 2.5),
        path("M-28 -42 L18 -42 C26 -42 30 -36 32 -30 L18 -24 L-28 -24 Z", "#8a96a8", OUT, 4),
        rect(-24, -39, 30, 5, WHITE, None, rx=2.5, op=0.45),
    ]
    return [g(saw, "translate(52 62) rotate(-32)"), g(hammer, "translate(76 60) rotate(34)")]


def sym_partner():
    return [
        path("M30 104 C30 80 44 72 64 72 C84 72 98 80 98 104 Z", "#4aa3f0", OUT, 4.5),
        path("M56 73 L64 84 L72 73", None, WHITE, 4),
        circ(64, 48, 21, "#ffd7b0", OUT, 4.5),
        path("M43 47 C41 26 86 24 85 47 C80 38 72 35 66 39 C58 33 48 37 43 47 Z", "#8a5a2b", OUT, 3.5),
        circ(57, 51, 2.6, OUT, None), circ(71, 51, 2.6, OUT, None),
        path("M58 59 Q64 64 70 59", None, OUT, 3),
        circ(51, 57, 3.5, "#ff8a8a", None, op=0.55), circ(77, 57, 3.5, "#ff8a8a", None, op=0.55),
    ]


def sym_hire():
    return [
        rect(40, 96, 48, 8, "#a8302a", OUT, 3.5, rx=3),
        rect(38, 64, 52, 36, "#e8443a", OUT, 4.5, rx=8),
        circ(64, 42, 26, "#dff4ff", OUT, 4.5),
        circ(52, 54, 8, "#ff5a4e", OUT, 2.5), circ(68, 56, 8, GOLD, OUT, 2.5),
        circ(80, 48, 7, "#5cc45f", OUT, 2.5), circ(60, 42, 7, "#4aa3f0", OUT, 2.5),
        path("M46 34 A20 20 0 0 1 60 22", None, WHITE, 4.5),
        rect(34, 60, 60, 10, "#c7352d", OUT, 4, rx=5),
        circ(54, 82, 7, GOLD, OUT, 3),
        path("M50 82 L58 82", None, OUT, 2.5),
        rect(68, 86, 14, 10, OUT, None, rx=3),
    ]


def tick(x, y, s, col="#5cc45f", sw=4.5, ow=4):
    return polybar([(x, y), (x + 5 * s, y + 5 * s), (x + 13 * s, y - 5 * s)], col, sw, OUT, ow)


def sym_task():
    out = [
        rect(32, 24, 64, 82, "#c98a4a", OUT, 4.5, rx=9),
        rect(39, 33, 50, 66, WHITE, OUT, 3, rx=4),
        rect(49, 17, 30, 15, "#9aa5b4", OUT, 4, rx=6),
        circ(64, 20, 3, OUT, None),
    ]
    for i, y in enumerate((47, 64, 81)):
        out += tick(44, y, 1.0)
        out.append(rect(62, y - 3, 20, 6, "#d9c7a6", None, rx=3))
    return out


def sym_record():
    return [
        path("M44 34 C24 32 26 58 48 58", None, OUT, 11), path("M44 34 C24 32 26 58 48 58", None, GOLD, 5),
        path("M84 34 C104 32 102 58 80 58", None, OUT, 11), path("M84 34 C104 32 102 58 80 58", None, GOLD, 5),
        path("M40 26 L88 26 L86 50 C84 64 75 72 64 72 C53 72 44 64 42 50 Z", GOLD, OUT, 4.5),
        path("M50 32 L50 50 C51 58 55 62 58 64", None, WHITE, 4, op=0.55),
        poly(star_pts(66, 46, 11, 5), "#ff9f1c", "#b8660e", 2),
        rect(58, 71, 12, 13, "#e0a020", OUT, 4),
        rect(44, 82, 40, 9, GOLD, OUT, 4, rx=3),
        rect(36, 90, 56, 14, "#8a5a2b", OUT, 4.5, rx=4),
        rect(52, 94, 24, 6, GOLD, None, rx=2),
    ]


def sym_signin():
    out = [
        rect(28, 30, 72, 72, WHITE, OUT, 4.5, rx=11),
        path(rr_d(28, 30, 72, 22, 11, 11, 0, 0), "#e8584a", OUT, 4.5),
        rect(42, 20, 9, 20, "#9aa5b4", OUT, 3.5, rx=4.5), rect(77, 20, 9, 20, "#9aa5b4", OUT, 3.5, rx=4.5),
    ]
    for r in range(3):
        for c in range(4):
            x, y = 37 + c * 15, 60 + r * 13
            if (r, c) == (1, 2):
                continue
            out.append(rect(x, y, 10, 8, "#f3dcae", None, rx=2.5))
    out.append(circ(72, 68, 11, "#5cc45f", OUT, 3.5))
    out += tick(66, 68, 0.75, WHITE, 3.5, 3)
    return out


def suitcase(x, y, w, h, sw):
    """A travel case with straps and a sticker; (x, y) is the case body's corner."""
    hw = w * 0.36
    return [
        path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (f(x + w / 2 - hw / 2), f(y), f(x + w / 2 - hw / 2), f(y - h * 0.2),
                                                      f(h * 0.06), f(h * 0.06), f(x + w / 2 - hw / 2 + h * 0.06), f(y - h * 0.26),
                                                      f(x + w / 2 + hw / 2 - h * 0.06), f(y - h * 0.26)), None, OUT, sw * 2.2),
        path("M%s %s L%s %s L%s %s" % (f(x + w / 2 + hw / 2 - h * 0.06), f(y - h * 0.26), f(x + w / 2 + hw / 2), f(y - h * 0.22),
                                      f(x + w / 2 + hw / 2), f(y)), None, OUT, sw * 2.2),
        rect(x, y, w, h, "#e07a3a", OUT, sw, rx=h * 0.18),
        rect(x + w * 0.18, y, w * 0.11, h, "#a8502a", None),
        rect(x + w * 0.71, y, w * 0.11, h, "#a8502a", None),
        rect(x, y, w, h, None, OUT, sw, rx=h * 0.18),
        circ(x + w * 0.5, y + h * 0.45, h * 0.17, GOLD, OUT, sw * 0.6),
        rect(x + w * 0.36, y + h * 0.72, w * 0.22, h * 0.14, "#7ad0ff", OUT, sw * 0.5, rx=h * 0.04),
        shine(x + w * 0.06, y + h * 0.1, w * 0.5, h * 0.1, 0.35),
    ]


def sym_travel():
    return [
        g([rect(-30, -24, 60, 46, "#bfe7a8", OUT, 4, rx=4),
           path("M-10 -24 L-10 22 M10 -24 L10 22", None, "#8fc878", 3),
           path("M-22 6 C-14 -6 0 10 8 -4 C12 -10 18 -12 22 -14", None, "#e8443a", 3),
           ], "translate(82 44) rotate(14)"),
    ] + suitcase(26, 52, 68, 48, 4.5)


def gear_d(cx, cy, ro, ri, n=8):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        w1, w2 = math.pi / n * 0.55, math.pi / n * 0.85
        pts += [(cx + ri * math.cos(a - w2), cy + ri * math.sin(a - w2)),
                (cx + ro * math.cos(a - w1), cy + ro * math.sin(a - w1)),
                (cx + ro * math.cos(a + w1), cy + ro * math.sin(a + w1)),
                (cx + ri * math.cos(a + w2), cy + ri * math.sin(a + w2))]
    return pts_d(pts)


def sym_settings(base):
    return [
        path(gear_d(64, 60, 38, 29), "#eef2f6", OUT, 4.5),
        circ(64, 60, 20, "#c8d0da", OUT, 3),
        circ(64, 60, 10, base, OUT, 4),
        path("M40 46 A28 28 0 0 1 56 34", None, WHITE, 4, op=0.8),
    ]


def gift(box, ribbon, lid=None):
    lid = lid or light(box, 0.18)
    return [
        path("M62 44 C46 22 30 30 40 42 C44 46 54 46 62 44 Z", ribbon, OUT, 4),
        path("M66 44 C82 22 98 30 88 42 C84 46 74 46 66 44 Z", ribbon, OUT, 4),
        rect(33, 58, 62, 44, box, OUT, 4.5, rx=5),
        rect(58, 58, 12, 44, ribbon, OUT, 3),
        rect(28, 44, 72, 18, lid, OUT, 4.5, rx=6),
        rect(57, 44, 14, 18, ribbon, OUT, 3),
        circ(64, 43, 6, ribbon, OUT, 3.5),
        shine(34, 48, 20, 5, 0.5),
    ]


def sym_ad():
    return [
        path("M64 34 L48 16 M64 34 L80 16", None, OUT, 4),
        circ(48, 16, 4.5, "#ff5a4e", OUT, 3), circ(80, 16, 4.5, "#ff5a4e", OUT, 3),
        rect(40, 94, 10, 10, "#5a3f9a", OUT, 3.5, rx=3), rect(78, 94, 10, 10, "#5a3f9a", OUT, 3.5, rx=3),
        rect(24, 32, 80, 64, "#7a5ac8", OUT, 4.5, rx=14),
        rect(32, 40, 64, 48, "#bfe8ff", OUT, 3.5, rx=9),
        path("M36 50 A10 10 0 0 1 46 44", None, WHITE, 4, op=0.8),
        path("M56 51 L56 77 L79 64 Z", "#ff5a4e", OUT, 4),
    ]


def coin_stack(cx, y_top, rx, ry, n, th, sw):
    """A stack of n coins, the top face at y_top."""
    out = []
    for k in range(n - 1, -1, -1):
        y = y_top + k * th
        dx = (k % 2) * 3 - 1.5
        out.append(path("M%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s Z" % (
            f(cx + dx - rx), f(y), f(cx + dx - rx), f(y + th), f(rx), f(ry), f(cx + dx + rx), f(y + th), f(cx + dx + rx), f(y)),
            "#e0a020", GOLD_O, sw))
        out.append(ell(cx + dx, y, rx, ry, GOLD, GOLD_O, sw))
    out.append(ell(cx - 1.5, y_top, rx * 0.62, ry * 0.55, None, "#e0a020", sw * 0.6))
    return out


def sym_income():
    return coin_stack(54, 46, 27, 9, 5, 11, 3.5) + [
        circ(86, 78, 20, "#c98f16", GOLD_O, 3.5),
        circ(86, 74, 20, GOLD, GOLD_O, 3.5),
        circ(86, 74, 13, "#ffdb5c", "#d9a21f", 2.5),
        path("M79 74 L86 67 L93 74 L86 81 Z", "#e8a81c", None),
        sparkle(30, 30, 8),
    ]


def magnet(cx, cy, s, sw):
    """A U magnet opening upwards, centred on (cx, cy), s = half width."""
    t = s * 0.42
    d = "M%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s L%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (
        f(cx - s), f(cy - s), f(cx - s), f(cy), f(s), f(s), f(cx + s), f(cy), f(cx + s), f(cy - s),
        f(cx + s - t), f(cy - s), f(cx + s - t), f(cy), f(s - t), f(s - t), f(cx - s + t), f(cy), f(cx - s + t), f(cy - s))
    return [
        path(d, "#e8443a", OUT, sw),
        rect(cx - s, cy - s, t, s * 0.4, "#eef2f6", OUT, sw),
        rect(cx + s - t, cy - s, t, s * 0.4, "#eef2f6", OUT, sw),
        path("M%s %s A%s %s 0 0 0 %s %s" % (f(cx - s + t * 0.45), f(cy + s * 0.05), f(s - t * 0.45), f(s - t * 0.45),
                                            f(cx - s * 0.2), f(cy + s * 0.92)), None, WHITE, sw * 0.8, op=0.45),
    ]


def sym_autopick():
    return g(magnet(0, 0, 30, 4.5), "translate(58 68) rotate(-30)").split("\n") + [
        path("M90 30 Q98 40 94 52", None, WHITE, 4.5), path("M100 22 Q112 40 104 60", None, WHITE, 4.5, op=0.7),
        circ(92, 90, 9, GOLD, GOLD_O, 3), circ(104, 76, 6, GOLD, GOLD_O, 2.5),
    ]


def sym_pond():
    return [
        ell(62, 78, 44, 24, "#4f9a3a", OUT, 4),
        ell(62, 76, 38, 19, "#4ab0e8", OUT, 3.5),
        path("M40 74 Q50 68 60 74", None, WHITE, 3.5, op=0.8), path("M62 84 Q70 80 78 84", None, WHITE, 3, op=0.7),
        path("M44 82 A9 5 0 1 0 54 80 L49 80 Z", "#7ccf5a", OUT, 2.5),
        path("M88 76 L88 30", None, "#3a7a28", 4),
        path("M88 74 C80 58 74 50 70 38 C78 46 84 56 88 66", "#5cb84a", OUT, 3),
        path("M88 74 C98 60 102 52 106 44 C104 56 96 66 90 76", "#5cb84a", OUT, 3),
        rect(83, 28, 10, 24, "#8a5a2b", OUT, 3.5, rx=5),
        path("M80 76 L80 46", None, "#3a7a28", 3.5),
        rect(76, 44, 8, 18, "#a8703a", OUT, 3, rx=4),
        sparkle(30, 38, 7),
    ]


def bed(x, y, w, h, sw, blanket="#4aa3f0"):
    """A side-on bed; (x, y) top-left of its box."""
    return [
        rect(x, y, w * 0.12, h, "#c98a4a", OUT, sw, rx=w * 0.04),
        rect(x + w * 0.88, y + h * 0.35, w * 0.12, h * 0.65, "#c98a4a", OUT, sw, rx=w * 0.04),
        rect(x + w * 0.08, y + h * 0.5, w * 0.84, h * 0.28, WHITE, OUT, sw, rx=h * 0.08),
        ell(x + w * 0.26, y + h * 0.42, w * 0.13, h * 0.12, WHITE, OUT, sw * 0.8),
        path(rr_d(x + w * 0.38, y + h * 0.36, w * 0.52, h * 0.36, h * 0.1), blanket, OUT, sw),
        rect(x + w * 0.04, y + h * 0.78, w * 0.92, h * 0.1, "#a8703a", OUT, sw * 0.8, rx=h * 0.04),
    ]


def sym_staffroom():
    return [
        rect(78, 24, 12, 22, "#b85a3a", OUT, 4),
        poly([(20, 60), (64, 24), (108, 60)], "#e8584a", OUT, 5),
        rect(32, 56, 64, 48, CREAM, OUT, 4.5),
        path("M30 58 L64 30 L98 58", None, "#ff8a7a", 3.5, op=0.7),
    ] + bed(38, 66, 52, 32, 3)


def sym_collection():
    return [
        rect(36, 100, 8, 6, "#8a5a2b", OUT, 3), rect(84, 100, 8, 6, "#8a5a2b", OUT, 3),
        rect(30, 20, 68, 84, "#c98a4a", OUT, 4.5, rx=8),
        rect(37, 28, 54, 68, "#d8f2ff", OUT, 3.5, rx=4),
        rect(37, 60, 54, 6, "#a8703a", OUT, 3),
        ell(60, 48, 12, 8, "#ff9f1c", OUT, 3), poly([(71, 48), (82, 40), (82, 56)], "#ff9f1c", OUT, 3),
        circ(55, 46, 2, OUT, None),
        poly(star_pts(52, 82, 10, 4.5), GOLD, "#b8660e", 2.5),
        path("M70 92 C70 78 86 78 86 92 Z", "#ff8ab0", OUT, 3),
        path("M74 92 L76 83 M78 92 L78 82 M82 92 L80 83", None, OUT, 1.5),
        path("M42 40 L52 30 M42 52 L60 34", None, WHITE, 3, op=0.8),
    ]


def bars(segs, fill, sw, outline=OUT, ow=9):
    """Several outlined bars joined cleanly: every outline goes under every fill."""
    d = " ".join("M%s %s L%s %s" % tuple(f(v) for v in s) for s in segs)
    return [path(d, None, outline, sw + ow), path(d, None, fill, sw)]


def sym_x():
    return bars([(44, 40, 84, 80), (84, 40, 44, 80)], WHITE, 13)


def sym_back():
    return [path("M28 60 L60 30 L60 48 L96 48 C100 48 102 50 102 54 L102 66 C102 70 100 72 96 72 L60 72 L60 90 Z",
                 WHITE, OUT, 5)]


def padlock(cx, cy, s, sw):
    """A gold padlock centred on (cx, cy); s scales from the 128 px version."""
    d = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (f(cx - 20 * s), f(cy - 4 * s), f(cx - 20 * s), f(cy - 18 * s),
                                                   f(20 * s), f(20 * s), f(cx + 20 * s), f(cy - 18 * s), f(cx + 20 * s), f(cy - 4 * s))
    return [
        path(d, None, OUT, 17 * s), path(d, None, "#c8d0da", 9 * s),
        rect(cx - 33 * s, cy - 6 * s, 66 * s, 52 * s, GOLD, OUT, sw, rx=12 * s),
        rect(cx - 33 * s, cy + 30 * s, 66 * s, 16 * s, "#e0a020", None, rx=8 * s, op=0.7),
        rect(cx - 33 * s, cy - 6 * s, 66 * s, 52 * s, None, OUT, sw, rx=12 * s),
        shine(cx - 25 * s, cy, 36 * s, 7 * s, 0.55),
        circ(cx, cy + 16 * s, 7 * s, OUT, None),
        rect(cx - 3.5 * s, cy + 18 * s, 7 * s, 14 * s, OUT, None, rx=3 * s),
    ]


def sym_sex(male):
    """The round symbol: an arrow out of the upper right for male, a cross below for female."""
    if male:
        return [circ(56, 72, 22, None, WHITE, 11)] + bars(
            [(72, 56, 92, 36), (74, 36, 92, 36), (92, 36, 92, 54)], WHITE, 10)
    return [circ(64, 50, 22, None, WHITE, 11)] + bars([(64, 74, 64, 102), (50, 90, 78, 90)],
                                                     WHITE, 10)


def icons():
    icon("Bag", "#35b8c9", sym_bag())
    icon("Build", "#ff9a3c", sym_build())
    icon("Partner", "#ff7aa8", sym_partner())
    icon("Hire", "#a070e0", sym_hire())
    icon("Task", "#4aa3f0", sym_task())
    icon("Record", "#4a7be0", sym_record())
    icon("SignIn", "#3cc8a0", sym_signin())
    icon("Travel", "#5ab4ff", sym_travel())
    icon("Settings", "#7b8aa0", sym_settings("#7b8aa0"))
    icon("Shop", "#ff6f91", gift("#e8443a", GOLD))
    icon("Offer", "#ffb020", gift("#8a5ad8", "#5cc45f") + [sparkle(100, 30, 10), sparkle(24, 84, 7)])
    icon("Ad", GOLD, sym_ad())
    icon("Income", "#5cc45f", sym_income())
    icon("AutoPick", "#4ec0e8", sym_autopick())
    icon("Pond", "#8fd45a", sym_pond())
    icon("StaffRoom", "#ffb547", sym_staffroom())
    icon("Collection", "#9a7ae8", sym_collection())
    icon("Close", "#e8443a", sym_x(), True)
    icon("Back", "#4aa3f0", sym_back(), True)
    icon("Plus", "#5cc45f", bars([(64, 36, 64, 84), (40, 60, 88, 60)], WHITE, 14), True)
    icon("Minus", "#ff9a3c", bar(40, 60, 88, 60, WHITE, 14), True)
    icon("Check", "#5cc45f", polybar([(38, 60), (56, 78), (90, 42)], WHITE, 14), True)
    icon("Female", "#ff7aa8", sym_sex(False), True)
    icon("Male", "#4aa3f0", sym_sex(True), True)
    save("Icons/Lock.svg", 128, 128, [ell(64, 116, 40, 8, "#1a2a1a", None, fop=0.2)] + padlock(64, 58, 1.0, 5))


# ---------------------------------------------------------------- small symbols (64x64, 40x40)

def small_shadow(cx=32, cy=58, rx=20, ry=4.5):
    return ell(cx, cy, rx, ry, "#1a2a1a", None, fop=0.18)


def small_icons():
    save("Icons/Coin.svg", 64, 64, [
        small_shadow(32, 58, 22),
        circ(32, 33, 25, "#c98f16", GOLD_O, 3.5),
        circ(32, 29, 25, GOLD, GOLD_O, 3.5),
        circ(32, 29, 17, "#ffdb5c", "#d9a21f", 2.2),
        path("M20.5 29 q9 -10 18 0 q-9 10 -18 0 Z", "#e8a81c", None),
        poly([(36.5, 29), (44, 23.5), (44, 34.5)], "#e8a81c", None),
        path("M16 22 A17 17 0 0 1 28 12", None, "#fff4b0", 2.6, op=0.9),
    ])
    tk = "M4 16 L36 16 A5.5 5.5 0 0 0 47 16 L60 16 L60 27 A5.5 5.5 0 0 0 60 38 L60 49 L47 49 A5.5 5.5 0 0 0 36 49 L4 49 L4 38 A5.5 5.5 0 0 0 4 27 Z"
    save("Icons/Ticket.svg", 64, 64, [
        small_shadow(32, 57, 26),
        g([path(tk, "#c98a12", None)], "translate(0 3)"),
        path(tk, "#ffc93a", "#9a6410", 3),
        rect(9, 22, 24, 21, "#ffe27a", "#e0a020", 1.8, rx=3),
        poly(star_pts(21, 32.5, 8, 3.6), "#ff9f1c", "#b8660e", 1.5),
        circ(41.5, 24, 1.4, "#b8760e", None), circ(41.5, 29.5, 1.4, "#b8760e", None),
        circ(41.5, 35, 1.4, "#b8760e", None), circ(41.5, 40.5, 1.4, "#b8760e", None),
        poly(star_pts(51, 32.5, 5, 2.3), "#fff2a8", "#e0a020", 1.2),
        shine(10, 19, 22, 2.6, 0.55),
    ])
    save("Icons/Star.svg", 64, 64, [
        small_shadow(32, 58, 18, 4),
        g([poly(star_pts(32, 32, 28, 13), "#e09a12", None)], "translate(0 3)"),
        poly(star_pts(32, 32, 28, 13), GOLD, "#b8660e", 3.5),
        poly(star_pts(32, 33, 16, 7.5), "#ffe27a", None),
        path("M22 25 L28 19", None, WHITE, 3, op=0.85),
    ])
    bolt = [(38, 4), (12, 36), (28, 36), (22, 60), (52, 24), (35, 24), (42, 4)]
    save("Icons/Energy.svg", 64, 64, [
        small_shadow(32, 59, 16, 3.5),
        g([poly(bolt, "#e08a12", None)], "translate(1 2.5)"),
        poly(bolt, "#ffd23a", "#9a5a10", 3.5),
        path("M36 10 L20 32", None, "#fff6b0", 3, op=0.9),
    ])
    z = lambda x, y, s: polybar([(x, y), (x + s, y), (x, y + s), (x + s, y + s)], WHITE, s * 0.28, "#4a5a9a", s * 0.3)
    save("Icons/Tired.svg", 64, 64, [
        small_shadow(28, 59, 18, 4),
        circ(28, 36, 21, "#ffe08a", OUT, 3.5),
        path("M16 34 Q20 38 24 34 M32 34 Q36 38 40 34", None, OUT, 2.6),
        ell(28, 46, 3.5, 3, OUT, None),
        circ(17, 41, 3, "#ff9a8a", None, op=0.6), circ(39, 41, 3, "#ff9a8a", None, op=0.6),
        path("M12 27 Q14 20 20 18", None, WHITE, 2.6, op=0.7),
    ] + z(44, 6, 10) + z(54, 20, 7))
    # the picker's faces as vitality is used: fresh, weary, then tired (above)
    save("Icons/Fresh.svg", 64, 64, [
        small_shadow(32, 59, 18, 4),
        circ(32, 34, 22, "#ffe08a", OUT, 3.5),
        ell(24, 30, 3, 3.6, OUT, None), ell(40, 30, 3, 3.6, OUT, None),
        path("M22 40 Q32 50 42 40 Z", "#c8452f", OUT, 2.6),
        circ(19, 39, 3.2, "#ff9a8a", None, op=0.6), circ(45, 39, 3.2, "#ff9a8a", None, op=0.6),
        path("M15 26 Q17 18 24 15", None, WHITE, 2.6, op=0.7),
    ])
    save("Icons/Weary.svg", 64, 64, [
        small_shadow(32, 59, 18, 4),
        circ(32, 34, 22, "#f6d27a", OUT, 3.5),
        path("M19 29 L28 31 M36 31 L45 29", None, OUT, 2.6),
        ell(24, 34, 2.6, 2.6, OUT, None), ell(40, 34, 2.6, 2.6, OUT, None),
        path("M24 45 Q32 42 40 45", None, OUT, 2.6),
        path("M50 14 Q55 22 50 26 Q45 22 50 14 Z", "#8fd3f4", "#2f7fb0", 2),
        path("M15 26 Q17 18 24 15", None, WHITE, 2.6, op=0.7),
    ])
    save("Icons/Working.svg", 64, 64, [
        small_shadow(30, 59, 20, 4),
        path("M52 8 Q58 24 54 40", None, "#6b4423", 1.4),
        circ(54, 43, 5, WHITE, OUT, 2), path("M49 43 A5 5 0 0 0 59 43 Z", "#e8443a", None),
        circ(54, 43, 5, None, OUT, 2),
        path("M54 38 L54 34", None, OUT, 1.8),
    ] + bars([(10, 56, 52, 8)], "#c98a4a", 4.5, OUT, 3.5) + bars([(10, 56, 22, 42)], "#e8584a", 6, OUT, 3.5) + [
        circ(24, 46, 5.5, "#c8d0da", OUT, 2.5), circ(24, 46, 1.6, OUT, None),
    ])
    save("Icons/Resting.svg", 64, 64, [small_shadow(32, 57, 26, 4)] + bed(5, 18, 54, 36, 2.6) + [
        path("M42 6 L50 6 L42 14 L50 14", None, "#4a5a9a", 2.6)])
    save("Icons/Travelling.svg", 64, 64, [small_shadow(32, 59, 24, 4)] + suitcase(8, 22, 48, 32, 3))
    save("Icons/Badge.svg", 40, 40, [
        circ(20, 21, 15, "#b8261e", None),
        circ(20, 19, 15, "#ff3b30", WHITE, 4),
        path("M11 15 A10 10 0 0 1 18 9", None, WHITE, 3, op=0.7),
    ])


# ---------------------------------------------------------------- panels

def soft_shadow(x, y, w, h, r, spread=14, op=0.07, col="#3a2410"):
    """A blurred-looking shadow: a few widening rounded rects of low opacity."""
    out = []
    for k in (spread, spread * 0.6, spread * 0.25):
        out.append(rect(x - k, y - k, w + 2 * k, h + 2 * k, col, None, rx=r + k, fop=op))
    return out


def window(name, w, h, head, defs):
    x, y, bw, bh, r = 24, 16, w - 48, h - 58, 50
    hb = lingrad([(0, "#ffc45c"), (100, "#f59a2e")], defs)
    body = lingrad([(0, "#fff8e8"), (100, "#fcecc8")], defs)
    inner = [56, y + head + 30, w - 112, bh - head - 62]
    out = soft_shadow(x, y + 18, bw, bh, r)
    out += [
        rect(x, y + 10, bw, bh, BROWN, None, rx=r),
        rect(x, y, bw, bh, body, None, rx=r),
        path(rr_d(x, y, bw, head, r, r, 0, 0), hb, None),
        shine(x + 40, y + 14, bw - 80, 22, 0.3),
        path("M%d %d H%d" % (x, y + head, x + bw), None, "#b8661a", 6),
        path("M%d %d H%d" % (x + 4, y + head + 6, x + bw - 4), None, "#e8c890", 4),
        rect(inner[0], inner[1], inner[2], inner[3], "#f6e2b8", "#e4c48e", 4, rx=30),
        rect(inner[0] + 6, inner[1] + 6, inner[2] - 12, 10, "#e4c48e", None, rx=5, op=0.5),
        rect(x, y, bw, bh, None, BROWN, 8, rx=r),
    ]
    for cx in (x + 30, x + bw - 30):
        out.append(circ(cx, y + head / 2, 8, "#fff0c0", "#b8661a", 3))
    save("Panels/%s.svg" % name, w, h, out, defs)


def header_ribbon(defs):
    w, h = 700, 140
    band = lingrad([(0, "#ff9258"), (100, "#e8583a")], defs)
    tail = "#c0402a"
    out = [
        poly([(8, 44), (112, 44), (112, 128), (8, 128), (40, 86)], tail, OUT, 5),
        poly([(692, 44), (588, 44), (588, 128), (692, 128), (660, 86)], tail, OUT, 5),
        poly([(112, 108), (112, 128), (80, 108)], "#8a2a1a", OUT, 4),
        poly([(588, 108), (588, 128), (620, 108)], "#8a2a1a", OUT, 4),
        path("M80 26 Q350 4 620 26 L620 110 Q350 88 80 110 Z", "#a8402a", None, op=0.5),
        path("M80 20 Q350 -2 620 20 L620 104 Q350 82 80 104 Z", band, OUT, 5),
        path("M110 34 Q350 14 590 34", None, WHITE, 10, op=0.35),
        path("M96 92 Q350 70 604 92", None, "#a8402a", 3, op=0.5),
    ]
    save("Panels/Header.svg", w, h, out, defs)


def row(name, selected):
    w, h = 840, 200
    if selected:
        out = [rect(2, 0, 836, 196, "#ffd24a", None, rx=34, fop=0.45),
               rect(8, 12, 824, 182, "#e0a020", None, rx=30),
               rect(8, 6, 824, 182, "#fff3c4", "#f0a020", 7, rx=30),
               shine(34, 16, 772, 14, 0.55),
               rect(16, 14, 808, 166, None, WHITE, 3, rx=24, op=0.6)]
    else:
        out = [rect(6, 12, 828, 184, "#dcc49a", None, rx=30),
               rect(6, 5, 828, 184, "#fffaf0", "#d4b184", 4, rx=30),
               shine(34, 14, 772, 12, 0.6)]
    save("Panels/%s.svg" % name, w, h, out)


def tab(name, on, defs):
    w, h = 260, 110
    if on:
        fill = lingrad([(0, "#fffbef"), (100, CREAM)], defs)
        top, col, edge = 4, fill, BROWN
    else:
        fill = lingrad([(0, "#ecd2a4"), (100, "#dcbb86")], defs)
        top, col, edge = 18, fill, "#a07040"
    d_fill = rr_d(6, top, 248, h - top, 30, 30, 0, 0)
    d_edge = "M6 %d V%d A30 30 0 0 1 36 %d H224 A30 30 0 0 1 254 %d V%d" % (h, top + 30, top, top + 30, h)
    out = [path(d_fill, col, None)]
    if on:
        out.append(path(rr_d(6, top, 248, 16, 30, 30, 0, 0), "#ffb547", None))
    out += [shine(30, top + (20 if on else 10), 200, 10, 0.45 if on else 0.3),
            path(d_edge, None, edge, 6)]
    save("Panels/%s.svg" % name, w, h, out, defs)


BUTTONS = {"Green": ("#5cc45f", "#2e7d32"), "Blue": ("#4aa3f0", "#1f5f9e"),
           "Orange": ("#ff9f1c", "#b8660e"), "Grey": ("#b8b4ac", "#7a766e")}


def button(name, base, edge, defs):
    w, h = 360, 120
    grey = name == "Grey"
    fill = lingrad([(0, light(base, 0.18)), (55, base), (100, dark(base, 0.88))], defs)
    out = [rect(6, 14, 348, 100, edge, None, rx=48),
           rect(6, 5, 348, 102, fill, edge, 6, rx=48),
           shine(34, 15, 292, 24, 0.22 if grey else 0.4)]
    if not grey:
        out.append(circ(318, 34, 5, WHITE, None, op=0.55))
    save("Panels/Button%s.svg" % name, w, h, out, defs)


def tab_level(name, on, defs):
    w = h = 150
    if on:
        fill = lingrad([(0, "#ffe27a"), (100, "#ffb020")], defs)
        out = [rect(2, 2, 146, 146, "#ffe066", None, rx=42, fop=0.45),
               rect(10, 18, 130, 124, "#b8660e", None, rx=36),
               rect(10, 10, 130, 126, fill, "#b8660e", 6, rx=36),
               shine(28, 20, 94, 16, 0.5),
               sparkle(120, 34, 9)]
    else:
        fill = lingrad([(0, "#f0e2c6"), (100, "#d9c4a0")], defs)
        out = [rect(10, 18, 130, 124, "#a08660", None, rx=36),
               rect(10, 10, 130, 126, fill, "#8a6a40", 6, rx=36),
               shine(28, 20, 94, 14, 0.35)]
    save("Panels/%s.svg" % name, w, h, out, defs)


def bubbles():
    save("Panels/TipBubble.svg", 560, 110, [
        rect(3, 3, 554, 104, "#2a1f14", None, rx=52, fop=0.72),
        rect(7, 7, 546, 96, None, "#fff4dc", 2.5, rx=48, op=0.35),
        shine(40, 14, 480, 8, 0.12),
    ])
    x0, y0, x1, y1, r = 8, 8, 592, 204, 46
    d = ("M%d %d H%d A%d %d 0 0 1 %d %d V%d A%d %d 0 0 1 %d %d H160 L74 252 L104 %d H%d A%d %d 0 0 1 %d %d V%d A%d %d 0 0 1 %d %d Z"
         % (x0 + r, y0, x1 - r, r, r, x1, y0 + r, y1 - r, r, r, x1 - r, y1, y1, x0 + r, r, r, x0, y1 - r, y0 + r, r, r, x0 + r, y0))
    save("Panels/GuideBubble.svg", 600, 260, [
        g([path(d, BROWN, None)], "translate(0 6)"),
        path(d, CREAM, BROWN, 6),
        shine(44, 20, 512, 14, 0.6),
    ])


def drawer(defs):
    w, h = 180, 900
    wood = lingrad([(0, "#d99a58"), (100, "#c0803f")], defs, vertical=False)
    out = [rect(8, 14, 164, 880, "#6b4423", None, rx=40),
           rect(8, 6, 164, 880, wood, OUT, 6, rx=40),
           rect(22, 22, 136, 848, "#f3dcae", "#a8703a", 4, rx=28),
           rect(28, 30, 10, 832, "#e4c48e", None, rx=5),
           shine(44, 30, 90, 10, 0.6)]
    for y in (14, 876):
        out.append(circ(90, y, 4, "#fff0c0", "#6b4423", 2))
    save("Panels/Drawer.svg", w, h, out, defs)


def cover(defs):
    """An opaque sky packed with cloud banks, shown while a room changes."""
    w, h = 1080, 1920
    rnd = random.Random(7)
    sky = lingrad([(0, "#9fd8ff"), (100, "#d8f0ff")], defs)
    out = [rect(0, 0, w, h, sky, None)]
    rows = list(range(-60, h + 200, 170))
    for i, y in enumerate(rows):
        t = i / (len(rows) - 1)
        top = "#ffffff" if i % 2 == 0 else "#eef7ff"
        shade = mix("#b4dcf6", "#9ccbef", t)
        x = -120 + rnd.uniform(0, 80)
        puffs = []
        while x < w + 160:
            r = rnd.uniform(110, 170)
            puffs.append((x, y + rnd.uniform(-30, 30), r))
            x += r * rnd.uniform(1.0, 1.35)
        # a blue rim shows along each bank's scalloped top, where it overlaps the bank behind
        for px, py, r in puffs:
            out.append(circ(px, py, r, shade, None))
        for px, py, r in puffs:
            out.append(circ(px, py + 14, r - 5, top, None))
        for px, py, r in puffs:
            out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(px - r * 0.6), f(py - r * 0.3), f(r * 0.7), f(r * 0.7),
                                                         f(px - r * 0.05), f(py - r * 0.62)), None, WHITE, 12, op=0.8))
    for _ in range(14):
        out.append(sparkle(rnd.uniform(60, w - 60), rnd.uniform(80, h - 80), rnd.uniform(10, 20), "#ffffff"))
    save("Panels/Cover.svg", w, h, out, defs)


def bottom_bar(defs):
    w, h = 1080, 220
    out = [rect(0, 0, w, h, "#6b4423", None)]
    planks = [(22, 96, "#c98a4a", (0, 380, 760, 1080)), (118, 96, "#b87a3c", (0, 230, 610, 900, 1080))]
    for y, ph, col, joins in planks:
        for a, b in zip(joins, joins[1:]):
            fill = lingrad([(0, light(col, 0.12)), (100, dark(col, 0.9))], defs)
            out.append(rect(a + 3, y, b - a - 6, ph - 6, fill, "#5a3418", 5, rx=12))
            out.append(shine(a + 20, y + 8, b - a - 40, 8, 0.25))
            rnd = random.Random(a * 7 + y)
            for k in range(2):
                gy = y + 30 + k * 26 + rnd.uniform(-6, 6)
                gx = a + 40 + rnd.uniform(0, 60)
                out.append(path("M%s %s Q%s %s %s %s" % (f(gx), f(gy), f((gx + b - 40) / 2), f(gy + rnd.uniform(-8, 8)),
                                                         f(b - 40 - rnd.uniform(0, 60)), f(gy)), None, dark(col, 0.8), 3, op=0.6))
            for nx in (a + 22, b - 22):
                out.append(circ(nx, y + ph / 2 - 3, 6, "#8a96a8", "#5a3418", 2.5))
    out += [rect(0, 0, w, 24, "#8a5a2b", None),
            rect(0, 0, w, 10, "#a8703a", None),
            path("M0 24 H1080", None, "#4a2a10", 5)]
    save("Panels/MainBottomBar.svg", w, h, out, defs)


def misc_panels(defs):
    tag = "M36 10 H254 A20 20 0 0 1 274 30 V62 A20 20 0 0 1 254 82 H36 L8 46 Z"
    save("Panels/PriceTag.svg", 280, 90, [
        g([path(tag, "#b8861a", None)], "translate(0 5)"),
        path(tag, "#ffe9a8", "#8a5a2b", 5),
        circ(34, 46, 7, "#8a5a2b", None),
        shine(56, 18, 196, 9, 0.6),
    ])
    slot = radgrad([(0, "#f4fbff"), (100, "#c8e6f8")], defs, "50%", "40%", "60%")
    save("Panels/Slot.svg", 180, 180, [
        rect(6, 12, 168, 164, "#6b4423", None, rx=28),
        rect(6, 4, 168, 166, "#c98a4a", OUT, 5, rx=28),
        shine(26, 10, 128, 8, 0.4),
        rect(22, 20, 136, 134, slot, "#8a5a2b", 4, rx=18),
        rect(26, 24, 128, 8, "#a8c8e0", None, rx=4, op=0.5),
    ], defs)
    save("Panels/Shadow.svg", 200, 60, [
        ell(100, 30, 98, 28, "#1a2a1a", None, fop=0.1),
        ell(100, 30, 80, 22, "#1a2a1a", None, fop=0.12),
        ell(100, 30, 58, 15, "#1a2a1a", None, fop=0.14),
    ])


# A status tab of the partner panel, in the status's colour: chosen, a cream tab under a
# band of it; not chosen, a muted tab of it.
PARTNER_TABS = {"Free": "#5cc45f", "Working": "#4aa3f0", "Rest": "#9b7be0", "Travel": "#ff9f1c"}


def partner_tab(name, base, on, defs):
    w, h = 200, 100
    if on:
        fill = lingrad([(0, "#fffbef"), (100, CREAM)], defs)
        top, edge = 4, BROWN
    else:
        fill = lingrad([(0, light(base, 0.45)), (100, light(base, 0.2))], defs)
        top, edge = 16, dark(base, 0.7)
    d_fill = rr_d(6, top, 188, h - top, 26, 26, 0, 0)
    d_edge = "M6 %d V%d A26 26 0 0 1 32 %d H168 A26 26 0 0 1 194 %d V%d" % (h, top + 26, top, top + 26, h)
    out = [path(d_fill, fill, None)]
    if on:
        out.append(path(rr_d(6, top, 188, 18, 26, 26, 0, 0), base, None))
    out += [shine(26, top + (22 if on else 10), 148, 9, 0.45 if on else 0.3),
            path(d_edge, None, edge, 6)]
    save("Panels/%s.svg" % name, w, h, out, defs)


def panels():
    window("Window", 900, 1200, 150, [])
    window("WindowSmall", 800, 700, 130, [])
    header_ribbon([])
    row("Row", False)
    row("RowSelected", True)
    tab("Tab", False, [])
    tab("TabOn", True, [])
    for name, (base, edge) in BUTTONS.items():
        button(name, base, edge, [])
    tab_level("TabLevel", False, [])
    tab_level("TabLevelOn", True, [])
    bubbles()
    drawer([])
    cover([])
    bottom_bar([])
    misc_panels([])


# ---------------------------------------------------------------- net-catching mini-game

FISH_LOOKS = [("#ff9a3c", "#ffd08a"), ("#5cc8ff", "#bfeaff"), ("#ff6fa8", "#ffc4dc")]


def little_fish(name, body, belly):
    """A round little fish facing left (it swims right to left), 120x80."""
    d = dark(body)
    return save("FishGame/%s.svg" % name, 120, 80, [
        path("M88 40 L116 16 Q110 40 116 64 Z", d, OUT, 4),
        ell(56, 40, 44, 30, body, OUT, 5),
        path("M22 46 Q56 70 92 46 Q56 60 22 46 Z", belly, None),
        path("M50 12 Q62 2 74 14", d, OUT, 4),
        circ(32, 34, 8, WHITE, OUT, 3),
        circ(30, 34, 4, OUT, None),
        path("M60 26 Q68 40 60 54", None, d, 4),
        shine(36, 18, 30, 6, 0.45),
    ])


def fish_game():
    for i, (body, belly) in enumerate(FISH_LOOKS):
        little_fish("Fish%d" % i, body, belly)
    # The net: a hoop with its bag below, the pole drawn separately above it.
    net = [ell(90, 30, 80, 22, None, OUT, 9), ell(90, 30, 80, 22, None, "#c98a3a", 5)]
    for k in range(-3, 4):
        x = 90 + k * 22
        net.append(path("M%s 34 Q%s 110 %s 150" % (f(x), f(90 + k * 12), f(90 + k * 6)), None, "#f3f3f3", 3, op=0.85))
    for y, w in ((70, 64), (105, 48), (138, 26)):
        net.append(path("M%s %d H%s" % (f(90 - w), y, f(90 + w)), None, "#f3f3f3", 3, op=0.85))
    net.append(path("M18 32 Q90 190 162 32", None, OUT, 4))
    save("FishGame/Net.svg", 180, 170, net)
    save("FishGame/Pole.svg", 24, 400, [rect(4, 0, 16, 400, "#c98a3a", OUT, 4, rx=8),
                                        rect(8, 6, 4, 388, "#ffd08a", None, rx=2, op=0.6)])
    save("FishGame/Bubble.svg", 48, 48, [circ(24, 24, 20, "#dff6ff", "#ffffff", 3, fop=0.35),
                                         path("M14 18 Q18 10 26 10", None, WHITE, 4, op=0.9)])
    defs = []
    sky = lingrad([(0, "#9fe0ff"), (100, "#d8f4ff")], defs)
    water = lingrad([(0, "#3cb7d8"), (55, "#1f86b8"), (100, "#125a88")], defs)
    out = [rect(0, 0, 1080, 1920, sky, None),
           path("M0 620 Q135 590 270 620 T540 620 T810 620 T1080 620 V1920 H0 Z", water, None),
           path("M0 620 Q135 590 270 620 T540 620 T810 620 T1080 620", None, WHITE, 8, op=0.7)]
    rnd = random.Random(43)
    for _ in range(14):
        x = rnd.uniform(40, 1040)
        h = rnd.uniform(140, 300)
        out.append(path("M%s 1920 Q%s %s %s %s" % (f(x), f(x + rnd.uniform(-60, 60)), f(1920 - h / 2), f(x + rnd.uniform(-30, 30)), f(1920 - h)),
                        None, rnd.choice(["#2f9a5a", "#3db36a", "#27804c"]), 14))
    out.append(rect(0, 1840, 1080, 80, "#c9a66b", None))
    save("FishGame/Water.svg", 1080, 1920, out, defs)
    # The far edge: a band of weeds at the left of the strip.
    weeds = []
    for i in range(5):
        x = 10 + i * 14
        weeds.append(path("M%d 400 Q%d 300 %d 200 T%d 0" % (x, x + 18, x, x + 10), None, "#2f9a5a", 10))
    save("FishGame/Edge.svg", 90, 400, weeds)


def wait_icon():
    """The spinner on an ad button while no ad is ready: a ring of fading dots."""
    out = [circ(32, 32, 27, None, OUT, 2.5, op=0.25)]
    for i in range(8):
        a = math.radians(i * 45 - 90)
        out.append(circ(32 + 21 * math.cos(a), 32 + 21 * math.sin(a), 3 + i * 0.45,
                        CREAM, OUT, 2, op=0.3 + i * 0.1))
    save("Icons/Wait.svg", 64, 64, out)


# ---------------------------------------------------------------- settings window

def sym_music():
    """Two quavers joined by a beam."""
    return [
        path("M46 40 L94 30 L94 42 L46 52 Z", OUT, None),
        rect(44, 42, 8, 46, OUT, None, rx=3),
        rect(88, 32, 8, 46, OUT, None, rx=3),
        ell(40, 88, 14, 11, CREAM, OUT, 4.5),
        ell(84, 78, 14, 11, CREAM, OUT, 4.5),
        path("M34 84 Q37 79 43 79", None, WHITE, 3, op=0.8),
    ]


def sym_sound():
    """A speaker with two sound waves."""
    return [
        path("M30 50 H46 L68 32 V92 L46 74 H30 Z", CREAM, OUT, 4.5),
        path("M78 46 Q88 62 78 78", None, OUT, 10),
        path("M78 46 Q88 62 78 78", None, CREAM, 5),
        path("M88 36 Q104 62 88 88", None, OUT, 10),
        path("M88 36 Q104 62 88 88", None, CREAM, 5),
    ]


def sym_language():
    """A globe with its meridians."""
    return [
        circ(64, 60, 36, "#9fe0ff", OUT, 4.5),
        path("M64 24 Q44 60 64 96 Q84 60 64 24 Z", None, OUT, 3.5),
        path("M28 60 H100", None, OUT, 3.5),
        path("M34 42 Q64 50 94 42", None, OUT, 3),
        path("M34 78 Q64 70 94 78", None, OUT, 3),
        path("M40 40 A30 30 0 0 1 56 28", None, WHITE, 4, op=0.8),
    ]


def settings_art():
    icon("Music", "#ff9a3c", sym_music())
    icon("Sound", "#35b8c9", sym_sound())
    icon("Language", "#5cc45f", sym_language())
    # The switches stand upright: the knob sits high for on and low for off.
    for name, base in (("On", "#5cc45f"), ("Off", "#a8a8a8")):
        defs = []
        fill = lingrad([(0, dark(base, 0.8)), (100, light(base, 0.15))], defs)
        save("Panels/SwitchBg%s.svg" % name, 100, 160, [
            rect(8, 10, 84, 146, dark(base), None, rx=42),
            rect(8, 6, 84, 146, fill, dark(base), 5, rx=42),
            rect(22, 16, 56, 10, WHITE, None, rx=5, op=0.3),
        ], defs)
        knob = WHITE if name == "On" else "#eeeeee"
        save("Panels/SwitchKnob%s.svg" % name, 80, 80, [
            circ(40, 43, 33, "#3a2410", None, fop=0.2),
            circ(40, 39, 33, knob, OUT, 4),
            circ(40, 39, 12, base, dark(base), 3),
            path("M20 30 A22 22 0 0 1 34 17", None, WHITE, 4, op=0.9),
        ])


def guide_hand():
    """The tutorial's pointing hand, its fingertip at the top middle."""
    skin, cuff = "#ffd7b0", "#4aa3f0"
    hand = ("M50 10 C58 10 62 16 62 24 V58 C64 52 76 52 78 60 C80 54 92 54 93 63 "
            "C95 58 106 59 106 68 V92 C106 110 96 120 80 120 H56 C44 120 38 112 32 104 "
            "L16 80 C12 74 16 66 24 68 C30 70 34 76 38 80 V24 C38 16 42 10 50 10 Z")
    out = [g([path(hand, "#6b4423", None)], "translate(0 4)"),
           path(hand, skin, OUT, 5),
           path("M62 58 V72 M78 60 V74 M93 63 V76", None, OUT, 3),
           rect(44, 118, 60, 18, cuff, OUT, 4, rx=6),
           shine(44, 18, 10, 30, 0.5)]
    save("Panels/GuideHand.svg", 120, 140, out)


def main():
    icons()
    small_icons()
    wait_icon()
    guide_hand()
    panels()
    fish_game()
    settings_art()
    # Made last, so the gradients of the pictures above keep their names.
    for status, base in PARTNER_TABS.items():
        partner_tab("PartnerTab" + status, base, False, [])
        partner_tab("PartnerTab%sOn" % status, base, True, [])
    for rel in WRITTEN:
        print(rel)


if __name__ == "__main__":
    main()
