#!/usr/bin/env python3
"""Generates every game sprite under assets/Sprites/ (except Common/) as SVG.

Run from anywhere: python3 tools/gen_sprites.py. Shapes only: no text, filters,
masks, patterns or CSS, and gradients use percentage or user-space coordinates,
so the files load in SDL2_image's built-in rasteriser.
"""
import math
import os
import random

from svgkit import Kit, f2, hexc, light, mix, rgb

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites")


# ---------------------------------------------------------------- helpers

KIT = Kit(ROOT, outline=True, dark_k=0.55, dark_warm=(0.97, 0.95), grad_prefix="g")
WRITTEN = KIT.written
(f, dark, attrs, auto, ell, circ, rect, path, line, poly, smooth, g, shine, lingrad, radgrad,
 save, star) = (KIT.f, KIT.dark, KIT.attrs, KIT.auto, KIT.ell, KIT.circ, KIT.rect, KIT.path,
                KIT.line, KIT.poly, KIT.smooth, KIT.g, KIT.shine, KIT.lingrad, KIT.radgrad,
                KIT.save, KIT.star_pts)


def shadow(cx, cy, rx, ry, op=0.18):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#1a2a1a" fill-opacity="%s"/>' % (f(cx), f(cy), f(rx), f(ry), f2(op))


def dashed_ellipse(cx, cy, rx, ry, col, sw, dash=12, gap=8, op=None):
    """Dashes as separate segments: the rasteriser mis-fills dashed ellipses."""
    per = math.pi * (3 * (rx + ry) - math.sqrt((3 * rx + ry) * (rx + 3 * ry)))
    n = max(4, int(per / (dash + gap)))
    d = ""
    for k in range(n):
        a0 = 2 * math.pi * k / n
        a1 = a0 + 2 * math.pi / n * dash / (dash + gap)
        pts = [(cx + rx * math.cos(a0 + (a1 - a0) * t / 3), cy + ry * math.sin(a0 + (a1 - a0) * t / 3)) for t in range(4)]
        d += "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return path(d, None, col, sw, op=op)


def dashed_poly(pts, col, sw, dash=16, gap=10, closed=True, op=None):
    """Dashes a polyline by hand (no stroke-dasharray for the rasteriser)."""
    if closed:
        pts = pts + [pts[0]]
    d, on, left, cur = "", True, dash, [pts[0]]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        t = 0.0
        while seg - t > left:
            t += left
            p = (x0 + (x1 - x0) * t / seg, y0 + (y1 - y0) * t / seg)
            if on:
                cur.append(p)
                d += "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in cur)
            cur = [p]
            on = not on
            left = dash if on else gap
        left -= seg - t
        if on:
            cur.append((x1, y1))
        else:
            cur = [(x1, y1)]
    if on and len(cur) > 1:
        d += "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in cur)
    return path(d, None, col, sw, op=op)


def round_rect_pts(x, y, w, h, r, n=6):
    r = min(r, w / 2, h / 2)
    pts = []
    for cx, cy, a0 in [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]:
        for k in range(n + 1):
            a = math.radians(a0 + 90 * k / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def catmull_pts(pts, steps=8):
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        for k in range(steps):
            t = k / steps
            out.append(tuple(0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (-a + 3 * b - 3 * c + d) * t ** 3)
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    return out


def sparkle(cx, cy, r, col="#fff6c2", op=0.95):
    return poly(star(cx, cy, r, r * 0.3, 4, -90), col, dark("#e0b020", 0.8), max(1.5, r * 0.15), op=op)


# ---------------------------------------------------------------- icons

def coin_shapes(cx, cy, r, sw=None):
    sw = sw or max(2.5, r * 0.12)
    o = "#9a6a10"
    out = [ell(cx, cy + r * 0.12, r, r, "#c98f16", o, sw)]
    out.append(circ(cx, cy, r, "#ffcc33", o, sw))
    out.append(circ(cx, cy, r * 0.7, "#ffdb5c", "#d9a21f", sw * 0.6))
    # a little fish embossed in the middle
    s = r / 40.0
    out.append(path("M%s %s q%s %s %s 0 q%s %s %s 0 Z" % (
        f(cx - 18 * s), f(cy), f(14 * s), f(-16 * s), f(28 * s), f(-14 * s), f(16 * s), f(-28 * s)), "#e8a81c", None))
    out.append(poly([(cx + 8 * s, cy), (cx + 20 * s, cy - 9 * s), (cx + 20 * s, cy + 9 * s)], "#e8a81c", None))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r * 0.62), f(cy - r * 0.25), f(r * 0.7), f(r * 0.7), f(cx - r * 0.1), f(cy - r * 0.68)),
                    None, "#fff4b0", sw * 0.7, op=0.9))
    return out


def ticket_shapes(x, y, w, h, sw=4):
    o = "#9a6410"
    n = 0.16 * h
    d = ("M{x0} {y0} L{x1} {y0} A{n} {n} 0 0 0 {x2} {y0} L{x3} {y0} L{x3} {ym1} A{n} {n} 0 0 0 {x3} {ym2} L{x3} {y1} "
         "L{x2} {y1} A{n} {n} 0 0 0 {x1} {y1} L{x0} {y1} L{x0} {ym2} A{n} {n} 0 0 0 {x0} {ym1} Z").format(
        x0=f(x), y0=f(y), x1=f(x + w * 0.68 - n), x2=f(x + w * 0.68 + n), x3=f(x + w), y1=f(y + h),
        ym1=f(y + h / 2 - n), ym2=f(y + h / 2 + n), n=f(n))
    out = [g(path(d, "#c98a12", None), "translate(0 %s)" % f(sw * 1.0))]
    out.append(path(d, "#ffc93a", o, sw))
    out.append(rect(x + w * 0.08, y + h * 0.18, w * 0.52, h * 0.64, "#ffe27a", "#e0a020", sw * 0.6, rx=h * 0.08))
    out.append(poly(star(x + w * 0.34, y + h * 0.5, h * 0.24, h * 0.1), "#ff9f1c", "#b8660e", sw * 0.5))
    for i in range(4):
        out.append(circ(x + w * 0.68, y + h * (0.32 + i * 0.12), sw * 0.45, "#b8760e", None))
    out.append(poly(star(x + w * 0.84, y + h * 0.5, h * 0.13, h * 0.06), "#fff2a8", "#e0a020", sw * 0.4))
    out.append(shine(x + w * 0.1, y + h * 0.06, w * 0.4, h * 0.07, 0.55))
    return out


def gen_ui():
    save("UI/Coin.svg", 96, 96, [shadow(48, 86, 30, 7)] + coin_shapes(48, 44, 38))
    save("UI/Ticket.svg", 96, 96, [shadow(48, 80, 38, 7)] + ticket_shapes(6, 22, 84, 52, 4))
    defs = []
    gr = lingrad([(0, "#fff8e6"), (100, "#f3e2bd")], defs)
    save("UI/CounterBar.svg", 360, 96, [
        rect(6, 12, 348, 78, "#8a5a2b", None, rx=39),
        rect(6, 6, 348, 78, gr, "#8a5a2b", 6, rx=39),
        shine(40, 16, 280, 12, 0.6)], defs)
    save("UI/ProgressBack.svg", 120, 24, [
        rect(3, 3, 114, 18, "#3b2a1c", "#2a1c10", 4, rx=9, fop=0.75)])
    defs = []
    gr = lingrad([(0, "#9cf06a"), (100, "#3fae2a")], defs)
    save("UI/ProgressFill.svg", 120, 24, [
        rect(3, 3, 114, 18, gr, "#24721a", 3, rx=9),
        shine(10, 6, 100, 4, 0.5)], defs)
    defs = []
    gr = lingrad([(0, "#fff8e6"), (100, "#f0dcb0")], defs)
    # the pill runs off the right edge; its pictures and caption are laid out over it
    save("UI/PickUpWidget.svg", 300, 170, [rect(4, 10, 330, 154, "#8a5a2b", None, rx=40),
                                           rect(4, 4, 330, 154, gr, "#8a5a2b", 6, rx=40)], defs)
    # a magnet pulling at what lies about
    mx, my = 40, 44
    body = [path("M%d %d a34 34 0 0 0 68 0 l0 -26 l-22 0 l0 26 a12 12 0 0 1 -24 0 l0 -26 l-22 0 Z" % (mx - 34, my - 4),
                 "#e8443a", "#8a1f18", 5),
            rect(mx - 34, my - 30, 22, 14, "#dfe6ee", "#6b7785", 4),
            rect(mx + 12, my - 30, 22, 14, "#dfe6ee", "#6b7785", 4)]
    for i in range(3):
        body.append(path("M%d %d q10 %d 20 0" % (mx + 48 + i * 10, my - 30 + i * 16, -6), None, "#f6b93b", 4))
    save("UI/Magnet.svg", 130, 80, body)
    save("UI/LoadingBack.svg", 800, 60, [
        rect(6, 10, 788, 46, "#5c3b1e", None, rx=23),
        rect(6, 6, 788, 46, "#fff4dc", "#8a5a2b", 6, rx=23)])
    defs = []
    gr = lingrad([(0, "#7fd4f0"), (100, "#2c8fc0")], defs)
    save("UI/LoadingFill.svg", 800, 60, [
        rect(12, 12, 776, 34, gr, "#1f6690", 4, rx=17),
        shine(30, 16, 740, 8, 0.5)], defs)
    gen_loading()
    gen_logo()


def water_disc(cx, cy, rx, ry, defs):
    gr = lingrad([(0, "#6fc6e2"), (100, "#2f86b0")], defs)
    return [ell(cx, cy + 8, rx, ry, "#246a8c", None), ell(cx, cy, rx, ry, gr, "#1f6690", 6)]


def ripple(cx, cy, rx, ry, op=0.7, sw=4):
    return ell(cx, cy, rx, ry, None, "#e6f8ff", sw, op=op)


def gen_loading():
    for i in range(4):
        defs = []
        ph = i * math.pi / 2
        bob = math.sin(ph) * 10
        b = water_disc(150, 200, 130, 70, defs)
        for k in range(3):
            rr = ((i + k * 1.33) % 4) / 4.0
            b.append(ripple(150, 200, 30 + rr * 90, 10 + rr * 36, 0.8 * (1 - rr), 4))
        # float: red top, white bottom, antenna
        fx, fy = 150, 170 + bob
        b.append(line(fx, fy - 38, fx, fy - 66, "#333333", 4))
        b.append(line(fx, fy - 66, 240, 20, "#f4f4f4", 2.5, op=0.8))
        b.append(path("M%s %s a26 30 0 0 1 52 0 Z" % (f(fx - 26), f(fy)), "#e8443a", "#7a1d16", 5))
        b.append(path("M%s %s a26 24 0 0 0 52 0 Z" % (f(fx - 26), f(fy)), "#ffffff", "#6d6d6d", 5))
        b.append(rect(fx - 28, fy - 4, 56, 8, "#ffd23f", "#a07a10", 3, rx=4))
        b.append(shine(fx - 16, fy - 24, 10, 14, 0.55, rx=5))
        b.append(ell(fx, fy + 22 - bob * 0.2, 40 - bob * 0.5, 9, "#ffffff", None, op=0.35))
        save("UI/Loading/BobberA%d.svg" % i, 300, 300, b, defs)
    # fish jump: a short arc out of the water and back
    pos = [(-40, 40, -50), (0, -40, -15), (45, -25, 25), (80, 40, 55)]
    for i, (dx, dy, rot) in enumerate(pos):
        defs = []
        b = water_disc(150, 220, 130, 60, defs)
        b.append(ripple(150, 220, 60 + i * 12, 18 + i * 4, 0.7 - i * 0.12))
        if i in (0, 3):
            sx = 150 + (-70 if i == 0 else 70)
            for k in range(5):
                a = math.radians(-150 + k * 30)
                b.append(circ(sx + math.cos(a) * 32, 205 + math.sin(a) * 28, 7 - abs(k - 2), "#e6f8ff", "#6fb8d8", 2.5))
        fish = fish_shapes(FISH["Koi"], 0, 0)
        b.append(g(fish, "translate(%s %s) rotate(%s) scale(1.05) translate(-70 -45)" % (f(150 + dx), f(150 + dy), f(rot))))
        if i == 1:
            for k in range(4):
                b.append(circ(110 + k * 26, 210 - (k % 2) * 22, 6, "#e6f8ff", "#6fb8d8", 2.5))
        save("UI/Loading/FishJumpB%d.svg" % i, 300, 300, b, defs)


def gen_logo():
    defs = []
    W = 512
    b = [circ(256, 266, 230, "#2e7d32", None)]
    b.append(circ(256, 256, 230, "#8fd96a", "#2e7d32", 10))
    b.append(circ(256, 256, 196, "#bfe98e", None, op=0.6))
    gr = lingrad([(0, "#7fd4f0"), (100, "#2c7fa8")], defs)
    pond = smooth([(90, 300), (150, 210), (260, 200), (380, 220), (430, 300), (380, 390), (250, 410), (130, 380)])
    b.append(g(path(pond, "#1f5f80", None), "translate(0 10)"))
    b.append(path(pond, gr, "#1f6690", 8))
    b.append(ripple(200, 340, 50, 14, 0.7, 5))
    b.append(ripple(330, 360, 40, 11, 0.5, 5))
    # reeds
    for x, hgt in [(105, 120), (125, 150), (145, 110), (395, 130), (415, 100)]:
        b.append(path("M%d 310 q-6 %d 4 %d" % (x, -hgt // 2, -hgt), None, "#3d8b2f", 7))
        b.append(ell(x + 3, 310 - hgt + 12, 8, 20, "#8a5a2b", "#4d3015", 4))
    # rod from lower right, line to a jumping fish
    b.append(path("M430 450 Q330 170 176 96", None, "#5b3a1a", 12))
    b.append(path("M430 450 Q330 170 176 96", None, "#a8743a", 6))
    b.append(circ(410, 410, 16, "#dfe6ee", "#5a6470", 5))
    b.append(path("M176 96 Q170 180 230 250", None, "#ffffff", 3))
    fish = fish_shapes(FISH["Koi"], 0, 0)
    b.append(g(fish, "translate(250 258) rotate(-28) scale(1.5) translate(-70 -45)"))
    for k, (x, y) in enumerate([(170, 300), (330, 290), (300, 320), (190, 330)]):
        b.append(circ(x, y, 9 - k, "#e6f8ff", "#6fb8d8", 3))
    b.append(sparkle(380, 140, 22))
    b.append(sparkle(120, 170, 14))
    save("UI/Logo.svg", W, W, b, defs)


# ---------------------------------------------------------------- fish

FISH = {
    # body, belly, fin, length frac, height, tail, extras
    "Crucian": dict(body="#c9a54a", belly="#efdc9a", fin="#b48a3a", L=100, H=28, tail="fork", blunt=0.45, scales=True),
    "Carp": dict(body="#a8874a", belly="#e8d29a", fin="#8c6a38", L=104, H=27, tail="fork", blunt=0.5, scales=True, barbels=True),
    "Perch": dict(body="#9cc24a", belly="#f2eaa0", fin="#e8672e", L=100, H=26, tail="fork", blunt=0.55, stripes="#3f5a22",
                  spiny=True),
    "Catfish": dict(body="#6f6a62", belly="#c9c0ae", fin="#57534c", L=106, H=22, tail="round", blunt=0.8, whiskers=True,
                    flat=True, spots="#4a4640"),
    "Bass": dict(body="#5e9a4a", belly="#e6efc0", fin="#4a7a3a", L=102, H=26, tail="square", blunt=0.55, lateral="#2f5a26",
                 bigmouth=True, spiny=True),
    "Trout": dict(body="#8fb0b8", belly="#f4e8e0", fin="#7a949c", L=104, H=22, tail="square", blunt=0.55, spots="#3a3a48",
                  band="#f08a9a"),
    "Koi": dict(body="#fbf4ea", belly="#ffffff", fin="#ffe0cc", L=102, H=26, tail="fan", blunt=0.55, patches="#f0542a",
                barbels=True, rare=1),
    "Eel": dict(body="#4e6a3a", belly="#c8d08a", fin="#5e7a46", L=120, H=11, tail="eel", blunt=0.7, wave=7, rare=1),
    "Sturgeon": dict(body="#7a8aa0", belly="#dfe4ea", fin="#667690", L=106, H=18, tail="shark", blunt=0.25, scutes=True,
                     snout=True, whiskers2=True, rare=2),
    "TigerFish": dict(body="#ff8c1a", belly="#ffd28a", fin="#e0301e", L=104, H=25, tail="fork", blunt=0.5, tiger=True,
                      teeth=True, rare=3),
    "Osteoglossid": dict(body="#a9c8a8", belly="#eef5e6", fin="#6f9e7a", L=110, H=22, tail="arowana", blunt=0.35,
                         bigscales=True, chin=True, rare=4),
}
FISH_ORDER = ["Crucian", "Carp", "Perch", "Catfish", "Bass", "Trout", "Koi", "Eel", "Sturgeon", "TigerFish", "Osteoglossid"]


def fish_profile(p, x0, cy, n=28):
    """Top and bottom outline points of a fish body, nose at x0 facing left."""
    L, H, bl = p["L"], p["H"], p["blunt"]
    top, bot = [], []
    for i in range(n + 1):
        t = i / n
        x = x0 + t * L
        hh = H * (math.sin(math.pi * min(1, t ** bl * 0.92 + 0.0)) ** 0.8) * (1 - 0.55 * t ** 3)
        if t > 0.95:
            hh = max(hh, H * 0.16)
        c = cy + (math.sin(t * math.pi * 2.2) * p.get("wave", 0) if p.get("wave") else 0)
        up = 1.0 if not p.get("flat") else 0.8
        top.append((x, c - hh * up))
        bot.append((x, c + hh * (1.05 if not p.get("flat") else 1.1)))
    return top, bot


def fish_shapes(p, ox, oy):
    """A fish in a 140x90 box at (ox, oy), facing left."""
    out = []
    cy = oy + 46
    x0 = ox + 8 if not p.get("snout") else ox + 4
    body, belly, fin = p["body"], p["belly"], p["fin"]
    o = dark(body, 0.45)
    sw = 4
    top, bot = fish_profile(p, x0, cy)
    L, H = p["L"], p["H"]
    xt, yt = top[-1][0], (top[-1][1] + bot[-1][1]) / 2
    ht = (bot[-1][1] - top[-1][1]) / 2

    def at(t):
        i = int(round(t * (len(top) - 1)))
        return top[i], bot[i]

    # tail
    tl = p["tail"]
    tx = xt - 3
    if tl == "fork":
        d = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(tx), f(yt - ht), f(ox + 138), f(yt - 24), f(ox + 124), f(yt),
                                                          f(ox + 138), f(yt + 24), f(ox + 128), f(yt + 14), f(tx), f(yt + ht))
    elif tl == "square":
        d = "M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (f(tx), f(yt - ht), f(ox + 136), f(yt - 22), f(ox + 130), f(yt),
                                                    f(ox + 136), f(yt + 22), f(tx), f(yt + ht))
    elif tl == "round":
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(tx), f(yt - ht), f(ox + 146), f(yt - 26), f(ox + 134), f(yt + 6),
                                                   f(ox + 128), f(yt + 22), f(tx), f(yt + ht))
    elif tl == "fan":
        d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(tx), f(yt - ht), f(ox + 126), f(yt - 30), f(ox + 144), f(yt - 34), f(ox + 138), f(yt - 6),
            f(ox + 130), f(yt), f(ox + 130), f(yt), f(ox + 138), f(yt + 6),
            f(ox + 144), f(yt + 34), f(ox + 126), f(yt + 30), f(tx), f(yt + ht))
    elif tl == "eel":
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(tx - 4), f(yt - ht), f(ox + 138), f(yt - 8), f(ox + 138), f(yt),
                                                   f(ox + 136), f(yt + 8), f(tx - 4), f(yt + ht))
    elif tl == "shark":
        d = "M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (f(tx), f(yt - ht), f(ox + 138), f(yt - 26), f(ox + 126), f(yt + 4),
                                                    f(ox + 132), f(yt + 16), f(tx), f(yt + ht))
    else:  # arowana: tail joined to long dorsal and anal fins
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(tx - 22), f(yt - ht - 4), f(ox + 140), f(yt - 24),
                                                                f(ox + 136), f(yt), f(ox + 140), f(yt + 24), f(tx - 22),
                                                                f(yt + ht + 4), f(ox + 128), f(yt), f(tx - 22), f(yt - ht - 4))
    out.append(path(d, fin, o, sw))
    # tail rays
    for k in (-1, 0, 1):
        out.append(line(tx + 4, yt + k * ht * 0.5, tx + 18, yt + k * ht * 1.2, dark(fin, 0.7), 2, op=0.6))
    # dorsal fin
    if p.get("tail") == "eel":
        pts = [(x, y - 5) for x, y in top[6:]]
        out.append(path(smooth(pts + [top[-1]] + top[6:][::-1], closed=False), fin, o, 3))
        pts = [(x, y + 4) for x, y in bot[10:]]
        out.append(path(smooth(pts + bot[10:][::-1], closed=False), fin, o, 3))
    else:
        a, b = (0.35, 0.72) if not p.get("tail") == "arowana" else (0.6, 0.9)
        (ta, _), (tb, _) = at(a), at(b)
        hfin = 18 if not p.get("spiny") else 20
        if p.get("spiny"):
            pts = [ta]
            for k in range(1, 7):
                tt = a + (b - a) * k / 7
                tp, _ = at(tt)
                pts.append((tp[0] - 2, tp[1] - hfin * (0.9 if k % 2 else 0.6)))
            pts.append(tb)
            out.append(poly(pts, fin, o, 3.5))
        elif p.get("tail") == "arowana":
            out.append(path("M%s %s Q%s %s %s %s L%s %s Z" % (f(ta[0]), f(ta[1]), f(ta[0] + 14), f(ta[1] - 22), f(tb[0] + 16),
                                                               f(tb[1] - 14), f(tb[0] + 10), f(tb[1] + 2)), fin, o, 3.5))
            (_, ba), (_, bb) = at(0.58), at(0.9)
            out.append(path("M%s %s Q%s %s %s %s L%s %s Z" % (f(ba[0]), f(ba[1]), f(ba[0] + 14), f(ba[1] + 22), f(bb[0] + 16),
                                                               f(bb[1] + 14), f(bb[0] + 10), f(bb[1] - 2)), fin, o, 3.5))
        elif p.get("scutes"):
            out.append(poly([ta, (ta[0] + 10, ta[1] - 16), (tb[0] - 18, tb[1] + 2)], fin, o, 3.5))
        else:
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(ta[0]), f(ta[1] + 2), f(ta[0] + 8), f(ta[1] - hfin),
                                                                   f(ta[0] + 24), f(ta[1] - hfin), f(tb[0] - 6), f(tb[1] - 6),
                                                                   f(tb[0]), f(tb[1] + 2)), fin, o, 3.5))
    # body
    pts = top + bot[::-1]
    body_d = smooth(top, closed=False) + " L" + smooth(bot[::-1], closed=False)[1:] + " Z"
    out.append(path(body_d, body, o, 5))
    # belly: lower half lighter, inset from outline
    bel = [(x, y * 0.45 + cy * 0.55 + 2) for x, y in bot[2:-3]]
    bel2 = [(x, y - 3) for x, y in bot[2:-3]][::-1]
    out.append(path(smooth(bel, closed=False) + " L" + smooth(bel2, closed=False)[1:] + " Z", belly, None, op=0.9))
    # patterns
    if p.get("scales"):
        for r in range(2):
            for k in range(6):
                t = 0.3 + k * 0.1 + r * 0.05
                tp, bp = at(t)
                yy = tp[1] + (bp[1] - tp[1]) * (0.3 + r * 0.3)
                out.append(path("M%s %s q5 5 0 10" % (f(tp[0]), f(yy - 5)), None, dark(body, 0.7), 2, op=0.55))
    if p.get("bigscales"):
        for r in range(3):
            for k in range(6):
                t = 0.22 + k * 0.115 + (r % 2) * 0.055
                if t > 0.9:
                    continue
                tp, bp = at(t)
                yy = tp[1] + (bp[1] - tp[1]) * (0.25 + r * 0.25)
                out.append(path("M%s %s q9 7 0 14" % (f(tp[0]), f(yy - 7)), "#d6ecd0", "#5f8e6a", 2.5, fop=0.6))
        out.append(path(smooth([(x, y + 4) for x, y in top[4:-4]], closed=False), None, "#3f7f5a", 4, op=0.6))
    if p.get("stripes"):
        for k in range(5):
            t = 0.32 + k * 0.11
            tp, bp = at(t)
            out.append(path("M%s %s q4 %s -2 %s" % (f(tp[0]), f(tp[1] + 3), f((bp[1] - tp[1]) * 0.3), f((bp[1] - tp[1]) * 0.6)),
                            None, p["stripes"], 6, op=0.75))
    if p.get("tiger"):
        for k in range(3):
            yy = -0.45 + k * 0.38
            pts2 = [(x, (t_[1] + b_[1]) / 2 + (b_[1] - t_[1]) / 2 * yy) for x, t_, b_ in
                    [(top[i][0], top[i], bot[i]) for i in range(6, len(top) - 2)]]
            out.append(path(smooth(pts2, closed=False), None, "#1e1a18", 4.5 - k * 0.8, op=0.85))
    if p.get("lateral"):
        pts2 = [(top[i][0], (top[i][1] * 0.55 + bot[i][1] * 0.45)) for i in range(7, len(top) - 2)]
        out.append(path(smooth(pts2, closed=False), None, p["lateral"], 5, op=0.6))
    if p.get("band"):
        pts2 = [(top[i][0], (top[i][1] * 0.5 + bot[i][1] * 0.5)) for i in range(6, len(top) - 2)]
        out.append(path(smooth(pts2, closed=False), None, p["band"], 7, op=0.8))
    if p.get("spots"):
        rnd = random.Random(len(p["body"]) * 7 + p["L"])
        for k in range(9):
            t = rnd.uniform(0.3, 0.9)
            tp, bp = at(t)
            yy = tp[1] + (bp[1] - tp[1]) * rnd.uniform(0.2, 0.55)
            out.append(circ(tp[0], yy, rnd.uniform(1.8, 3.2), p["spots"], None, op=0.8))
    if p.get("patches"):
        c = p["patches"]
        tp, bp = at(0.22)
        out.append(ell(tp[0] + 4, tp[1] + 10, 14, 9, c, None))
        tp, bp = at(0.55)
        out.append(path("M%s %s q12 -6 24 2 q2 14 -10 18 q-14 0 -14 -20 Z" % (f(tp[0] - 10), f(tp[1] + 3)), c, None))
        tp, bp = at(0.8)
        out.append(ell(tp[0], tp[1] + 8, 8, 6, "#222222", None, op=0.85))
    if p.get("scutes"):
        for k in range(6):
            tp, bp = at(0.25 + k * 0.11)
            out.append(poly([(tp[0] - 4, tp[1] + 3), (tp[0], tp[1] - 3), (tp[0] + 4, tp[1] + 3), (tp[0], tp[1] + 7)],
                            "#e0e6ee", dark(body, 0.5), 2))
            out.append(poly([(tp[0] - 3, (tp[1] + bp[1]) / 2), (tp[0], (tp[1] + bp[1]) / 2 - 3), (tp[0] + 3, (tp[1] + bp[1]) / 2),
                             (tp[0], (tp[1] + bp[1]) / 2 + 3)], "#e0e6ee", dark(body, 0.5), 1.5))
    # pectoral fin
    tp, bp = at(0.3)
    fx, fy = tp[0] + 2, (tp[1] + bp[1]) / 2 + 6
    out.append(path("M%s %s q14 -2 18 12 q-12 2 -18 -12 Z" % (f(fx), f(fy)), fin, o, 3))
    # gill line
    tp, bp = at(0.2)
    out.append(path("M%s %s Q%s %s %s %s" % (f(tp[0]), f(tp[1] + 5), f(tp[0] + 8), f((tp[1] + bp[1]) / 2), f(tp[0]), f(bp[1] - 5)),
                    None, o, 3, op=0.7))
    # eye
    tp, bp = at(0.09)
    ex, ey = tp[0] + 2, tp[1] + (bp[1] - tp[1]) * 0.35
    er = 6.5 if H > 14 else 4.5
    if p.get("snout"):
        ex += 6
    out.append(circ(ex, ey, er, "#ffffff", o, 2.5))
    out.append(circ(ex - 1, ey, er * 0.55, "#1b1b1b", None))
    out.append(circ(ex - 2, ey - 2, er * 0.2, "#ffffff", None))
    if p.get("tiger"):
        out.append(path("M%s %s l%s %s" % (f(ex - 8), f(ey - 8), 14, 4), None, "#1e1a18", 3))
    # mouth
    mx, my = x0 + 2, cy + (4 if not p.get("chin") else -2)
    if p.get("snout"):
        out.append(path("M%s %s L%s %s L%s %s" % (f(x0 + 8), f(cy - 4), f(ox + 1), f(cy + 1), f(x0 + 10), f(cy + 4)), "#b9c4d2",
                        o, 3))
        mx, my = x0 + 14, cy + 8
    if p.get("bigmouth"):
        out.append(path("M%s %s q8 6 16 0" % (f(mx - 1), f(my - 1)), None, o, 3.5))
    else:
        out.append(path("M%s %s q5 4 10 1" % (f(mx), f(my)), None, o, 3))
    if p.get("teeth"):
        for k in range(4):
            xx = x0 + 3 + k * 4.5
            out.append(poly([(xx, cy + 1), (xx + 2.2, cy + 7), (xx + 4.4, cy + 1)], "#ffffff", "#5a5a5a", 1.2))
            out.append(poly([(xx + 1, cy + 12), (xx + 3.2, cy + 6), (xx + 5.4, cy + 12)], "#ffffff", "#5a5a5a", 1.2))
        out.append(path("M%s %s q10 -2 22 4" % (f(x0), f(cy + 1)), None, o, 3))
        out.append(path("M%s %s q10 4 22 -2" % (f(x0 + 1), f(cy + 12)), None, o, 3))
    if p.get("barbels"):
        out.append(path("M%s %s q-6 4 -4 12" % (f(x0 + 5), f(cy + 7)), None, o, 2.5))
    if p.get("whiskers"):
        for k, (dx, dy) in enumerate([(-8, -14), (-10, 10), (-4, 16)]):
            out.append(path("M%s %s q%s %s %s %s" % (f(x0 + 4), f(cy + 2), f(dx), f(dy * 0.3), f(dx * 1.6), f(dy)), None, o, 2.5))
    if p.get("whiskers2"):
        for k in range(2):
            out.append(line(x0 + 10 + k * 4, cy + 5, x0 + 8 + k * 4, cy + 12, o, 2))
    if p.get("chin"):
        out.append(path("M%s %s q-4 8 -10 10 M%s %s q-2 8 -6 12" % (f(x0 + 3), f(cy - 2), f(x0 + 6), f(cy - 2)), None, o, 2.5))
    # top shine
    hi = [(x, y + 5) for x, y in top[5:int(len(top) * 0.7)]]
    out.append(path(smooth(hi, closed=False), None, "#ffffff", 3.5, op=0.45))
    return out


def gen_fish():
    for name in FISH_ORDER:
        p = FISH[name]
        b = []
        rare = p.get("rare", 0)
        if rare >= 3:
            b.append(ell(72, 48, 70, 42, "#fff3a0", None, op=0.35))
        b += fish_shapes(p, 0, 0)
        if rare >= 2:
            b.append(sparkle(16, 14, 9))
        if rare >= 3:
            b.append(sparkle(124, 80, 7))
        if rare >= 4:
            b.append(sparkle(100, 12, 6))
        save("Fish/%s.svg" % name, 140, 90, b)
    save("Fish/Ticket.svg", 110, 70, ticket_shapes(4, 8, 102, 56, 4))
    b = []
    for k in range(7):
        a = math.radians(-170 + k * 27)
        cx, cy = 60 + math.cos(a) * 36, 62 + math.sin(a) * 40
        b.append(path("M60 70 Q%s %s %s %s" % (f(60 + math.cos(a) * 18), f(62 + math.sin(a) * 24), f(cx), f(cy)), None, "#bfe8f5", 6,
                      op=0.8))
        b.append(circ(cx, cy, 7 - abs(k - 3), "#e6f8ff", "#4aa0c8", 3))
    b.append(ell(60, 76, 46, 12, "#e6f8ff", "#4aa0c8", 4, fop=0.8))
    b.append(ell(60, 76, 26, 6, "#7fc8e6", None, op=0.8))
    save("Fish/Splash.svg", 120, 100, b)


# ---------------------------------------------------------------- seats, rests, box

WOOD = "#c68a4a"
WOOD_D = "#9a6331"
WOOD_L = "#ddb07a"


def plus_plot(w, h, rx=28):
    """A dashed empty plot with a plus sign: the look of anything not yet built."""
    b = [rect(10, 10, w - 20, h - 20, "#ffffff", None, rx=rx, op=0.22),
         dashed_poly(round_rect_pts(10, 10, w - 20, h - 20, rx), "#ffffff", 5, 16, 10, op=0.9)]
    cx, cy, a, t = w / 2, h / 2, min(w, h) * 0.16, min(w, h) * 0.055
    b.append(rect(cx - a, cy - t + 3, a * 2, t * 2, "#2e7d32", None, rx=t, op=0.35))
    b.append(rect(cx - t, cy - a + 3, t * 2, a * 2, "#2e7d32", None, rx=t, op=0.35))
    b.append(rect(cx - a, cy - t, a * 2, t * 2, "#ffffff", "#2e7d32", 3, rx=t))
    b.append(rect(cx - t, cy - a, t * 2, a * 2, "#ffffff", "#2e7d32", 3, rx=t))
    b.append(rect(cx - a + 3, cy - t + 3, a * 2 - 6, t * 2 - 6, "#ffffff", None, rx=t))
    return b


def planks(x, y, w, h, n, col=WOOD, sw=4, vertical=False, rx=6):
    """A plank surface seen from above with a front edge."""
    b = [rect(x, y + 8, w, h, dark(col, 0.75), dark(col, 0.5), sw, rx=rx)]
    b.append(rect(x, y, w, h, col, dark(col, 0.5), sw, rx=rx))
    for i in range(1, n):
        if vertical:
            xx = x + w * i / n
            b.append(line(xx, y + 3, xx, y + h - 3, dark(col, 0.7), 2.5, op=0.8))
        else:
            yy = y + h * i / n
            b.append(line(x + 3, yy, x + w - 3, yy, dark(col, 0.7), 2.5, op=0.8))
    return b


def leg(x, y, h, col=WOOD_D, w=10):
    return rect(x - w / 2, y, w, h, col, dark(col, 0.55), 3.5, rx=3)


def gen_seats():
    save("Seats/SeatLocked.svg", 160, 160, plus_plot(160, 160))
    # 1: plain stool on a patch of trampled grass
    b = [ell(80, 112, 66, 34, "#b9d98a", None, op=0.7), shadow(80, 112, 46, 16)]
    b += [leg(56, 88, 26), leg(104, 88, 26), leg(80, 94, 24)]
    b.append(ell(80, 92, 40, 16, WOOD_D, dark(WOOD_D), 4))
    b.append(ell(80, 86, 40, 16, WOOD, dark(WOOD), 4))
    b.append(ell(80, 86, 26, 9, None, WOOD_D, 2.5, op=0.6))
    b.append(ell(80, 86, 12, 4, None, WOOD_D, 2.5, op=0.5))
    save("Seats/Seat1.svg", 160, 160, b)
    # 2: wooden chair with backrest on a small plank mat
    b = [shadow(80, 118, 64, 22)] + planks(18, 96, 124, 34, 1, WOOD_L, 4, True)
    b += [leg(46, 84, 34), leg(114, 84, 34)]
    b.append(rect(40, 40, 80, 14, WOOD_D, dark(WOOD_D), 4, rx=5))
    b += [leg(46, 44, 42, WOOD_D, 9), leg(114, 44, 42, WOOD_D, 9), leg(80, 50, 34, WOOD_D, 7)]
    b.append(rect(36, 76, 88, 20, WOOD_D, dark(WOOD_D), 4, rx=6))
    b.append(rect(36, 68, 88, 22, WOOD, dark(WOOD), 4, rx=6))
    b.append(line(42, 79, 118, 79, WOOD_D, 2.5, op=0.6))
    save("Seats/Seat2.svg", 160, 160, b)
    # 3: deck chair with striped cushion on a deck
    b = [shadow(80, 122, 70, 22)] + planks(8, 92, 144, 44, 4, "#d29a5a", 4, True, 8)
    fr = "#8a5a2b"
    b.append(path("M34 128 L48 50 M126 128 L112 50", None, dark(fr), 12))
    b.append(path("M34 128 L48 50 M126 128 L112 50", None, fr, 6))
    b.append(path("M40 52 L120 52 L126 100 L34 100 Z", "#4fb3e0", "#1f6690", 5))
    for k in range(3):
        x = 52 + k * 24
        b.append(path("M%d 54 L%d 54 L%d 98 L%d 98 Z" % (x, x + 12, x + 13 + k - 1, x - 1 + k - 1), "#ffffff", None, op=0.85))
    b.append(rect(36, 80, 88, 24, "#ffd36b", "#b8860b", 4, rx=10))
    b.append(shine(44, 84, 60, 5, 0.5))
    b.append(path("M30 104 L130 104", None, dark(fr), 10))
    b.append(path("M30 104 L130 104", None, fr, 5))
    save("Seats/Seat3.svg", 160, 160, b)
    # 4: deluxe padded armchair with a parasol and a side table with a drink
    b = [shadow(80, 124, 74, 24)] + planks(4, 92, 152, 46, 5, "#e0a866", 4, True, 10)
    b.append(rect(18, 100, 124, 30, "#c0392b", "#7a1f16", 4, rx=12, op=0.9))
    b.append(rect(24, 106, 112, 18, None, "#ffd36b", 3, rx=8))
    # side table
    b.append(leg(144, 70, 34, "#8a5a2b", 6))
    b.append(ell(144, 70, 14, 6, "#f4f4f4", "#8a8a8a", 3))
    b.append(rect(139, 52, 10, 16, "#9be2ff", "#3a88aa", 2.5, rx=3))
    b.append(line(146, 52, 152, 40, "#ff5fa2", 2.5))
    b.append(circ(140, 54, 3, "#ffe14d", None))
    # chair
    b.append(rect(36, 40, 88, 30, "#2f8f6a", "#1b5a42", 5, rx=14))
    b.append(rect(42, 44, 76, 14, "#3fb488", None, rx=7))
    b.append(rect(26, 62, 22, 44, "#2f8f6a", "#1b5a42", 5, rx=10))
    b.append(rect(112, 62, 22, 44, "#2f8f6a", "#1b5a42", 5, rx=10))
    b.append(rect(44, 70, 72, 34, "#48c79a", "#1b5a42", 5, rx=12))
    for x in (60, 80, 100):
        b.append(circ(x, 54, 2.5, "#ffd36b", "#b8860b", 1.5))
    b.append(rect(30, 102, 100, 8, "#ffd36b", "#b8860b", 3, rx=4))
    # parasol (upper right, out of the way of the angler)
    par = [line(136, 94, 128, 24, "#7a7a7a", 6), line(136, 94, 128, 24, "#d8d8d8", 2.5)]
    par.append(path("M98 22 Q128 -8 158 22 Q150 28 143 22 Q135 30 128 22 Q121 30 113 22 Q106 28 98 22 Z", "#ff6b6b", "#9a2a2a", 4))
    par.append(path("M113 22 Q118 4 128 2 Q138 4 143 22 Q135 30 128 22 Q121 30 113 22 Z", "#ffffff", None, op=0.85))
    par.append(circ(128, 2, 3.5, "#ffd36b", "#b8860b", 2))
    b.append(g(par, 'translate(-4 16)'))
    save("Seats/Seat4.svg", 160, 160, b)
    # bucket
    b = [shadow(35, 60, 26, 8)]
    b.append(path("M12 24 L18 58 Q35 66 52 58 L58 24 Z", "#7fa6c4", "#3d5e78", 4))
    b.append(path("M16 40 Q35 46 54 40", None, "#3d5e78", 3, op=0.6))
    b.append(ell(35, 24, 23, 8, "#2f86b0", "#3d5e78", 4))
    b.append(ell(35, 24, 16, 4.5, "#6fc6e2", None))
    b.append(path("M52 20 Q52 6 44 10", None, "#333333", 3))
    b.append(path("M40 24 L26 10 L33 22 Z", "#5e9a4a", "#2f5a26", 2.5))
    b.append(shine(19, 30, 5, 18, 0.45, 2.5))
    b.append(path("M12 24 Q35 -4 58 24", None, "#555555", 3))
    save("Seats/Bucket.svg", 70, 70, b)
    # boat (seen from above at a slant, bow to the left); the angler sits at the middle bench
    b = [ell(110, 112, 98, 20, "#1f6690", None, op=0.35)]
    hull = "M14 70 Q40 40 110 40 Q180 40 206 66 Q196 112 110 116 Q36 114 14 70 Z"
    b.append(path(hull, "#b5532b", "#6a2c12", 6))
    b.append(path("M24 72 Q50 50 110 50 Q172 50 196 68 Q184 100 110 104 Q44 102 24 72 Z", "#d9a066", "#8a5a2b", 4))
    for k in range(1, 4):
        y = 50 + k * 13
        b.append(path("M%d %d Q110 %d %d %d" % (30 + k * 3, y, y + 4, 192 - k * 3, y), None, "#b07a44", 2.5, op=0.7))
    b.append(rect(96, 48, 28, 58, "#8a5a2b", "#4d3015", 4, rx=4))
    b.append(rect(156, 56, 20, 42, "#8a5a2b", "#4d3015", 4, rx=4))
    b.append(path("M14 70 Q36 112 110 116 Q196 112 206 66", None, "#ffffff", 4, op=0.5))
    b.append(path("M108 80 L40 132 M112 80 L176 132", None, "#6a4020", 6))
    b.append(ell(38, 132, 14, 6, "#a8743a", "#6a4020", 3))
    b.append(ell(178, 132, 14, 6, "#a8743a", "#6a4020", 3))
    save("Seats/Boat.svg", 220, 140, b)


def bed_frame(col, x=24, y=68, w=192, h=96):
    return [rect(x, y + h - 10, w, 24, dark(col, 0.8), dark(col, 0.5), 4, rx=8),
            rect(x, y, w, h, col, dark(col, 0.5), 4, rx=12)]


def pillow(cx, cy, col="#ffffff", rx=26, ry=30):
    return [ell(cx, cy, rx, ry, col, dark(col, 0.6), 4), ell(cx - 4, cy - 8, rx * 0.5, ry * 0.35, "#ffffff", None, op=0.6)]


def gen_rests():
    save("Rests/RestLocked.svg", 240, 200, plus_plot(240, 200, 30))
    PX, PY = 87, 112  # pillow point: where a resting partner's head lies
    # 1: straw mat
    b = [shadow(120, 152, 104, 22)]
    b.append(rect(20, 76, 200, 78, "#e3c47a", "#8f7434", 5, rx=10))
    for k in range(1, 10):
        x = 20 + k * 20
        b.append(line(x, 80, x, 150, "#c4a456", 2.5, op=0.8))
    b.append(rect(20, 76, 200, 10, "#c0392b", None, op=0.6))
    b.append(rect(20, 144, 200, 10, "#c0392b", None, op=0.6))
    b += [g(pillow(PX - 8, PY, "#f0e6d0", 20, 24))]
    save("Rests/Rest1.svg", 240, 200, b)
    # 2: camping cot
    b = [shadow(120, 160, 108, 20)]
    b.append(path("M40 100 L64 168 M64 100 L40 168 M176 100 L200 168 M200 100 L176 168", None, "#4a4a4a", 6))
    b.append(rect(22, 70, 196, 84, "#6b8e4e", "#36502a", 5, rx=8))
    b.append(rect(30, 78, 180, 68, "#86ad62", None, rx=6))
    b.append(line(22, 76, 218, 76, "#8a8a8a", 6))
    b.append(line(22, 150, 218, 150, "#8a8a8a", 6))
    b += pillow(PX - 6, PY, "#e8e4da", 22, 26)
    b.append(rect(110, 84, 96, 60, "#c96a3a", "#7a3a1a", 4, rx=8))
    b.append(line(118, 100, 198, 100, "#ffd36b", 3, op=0.7))
    save("Rests/Rest2.svg", 240, 200, b)
    # 3: wooden bed with blanket
    b = [shadow(120, 166, 112, 20)]
    b += bed_frame(WOOD, 16, 64, 208, 100)
    b.append(rect(8, 52, 26, 120, WOOD_D, dark(WOOD_D), 4, rx=8))
    b.append(rect(28, 70, 186, 86, "#fbf6ea", "#b8ad94", 4, rx=10))
    b += pillow(PX - 4, PY, "#ffffff", 24, 30)
    b.append(rect(108, 68, 110, 92, "#4f8fd0", "#234a78", 5, rx=12))
    b.append(rect(108, 68, 22, 92, "#7ab3e8", "#234a78", 4, rx=8))
    for k in range(3):
        b.append(line(140 + k * 24, 76, 140 + k * 24, 152, "#3a76b4", 3, op=0.6))
    save("Rests/Rest3.svg", 240, 200, b)
    # 4: luxury bed: padded headboard, quilt, gold trim, bolsters
    b = [shadow(120, 170, 116, 22)]
    b.append(rect(12, 62, 216, 108, "#7a3b8f", "#3f1a4c", 5, rx=14))
    b.append(rect(12, 150, 216, 24, "#5e2a70", "#3f1a4c", 5, rx=10))
    b.append(rect(2, 40, 34, 144, "#9a5ab0", "#3f1a4c", 5, rx=14))
    for k in range(4):
        b.append(circ(19, 64 + k * 32, 4, "#ffd36b", "#b8860b", 2))
    b.append(rect(2, 40, 34, 12, "#ffd36b", "#b8860b", 3, rx=6))
    b.append(rect(30, 70, 188, 90, "#fff7fb", "#c9a9c9", 4, rx=12))
    b += pillow(PX - 6, PY - 18, "#ffffff", 22, 20)
    b += pillow(PX - 6, PY + 20, "#ffe3f0", 22, 20)
    b.append(rect(106, 66, 116, 98, "#e85a8c", "#8a1f4c", 5, rx=14))
    for i in range(4):
        for j in range(3):
            x, y = 122 + i * 26, 82 + j * 28
            b.append(poly([(x, y - 9), (x + 9, y), (x, y + 9), (x - 9, y)], "#ff8fb5", None, op=0.8))
    b.append(rect(106, 66, 116, 98, None, "#ffd36b", 4, rx=14))
    b.append(rect(106, 66, 18, 98, "#ffb3cc", "#8a1f4c", 4, rx=8))
    b.append(sparkle(214, 52, 10))
    b.append(sparkle(190, 36, 6))
    save("Rests/Rest4.svg", 240, 200, b)


def coin_pile(cx, cy, n, spread, seed, r=11):
    rnd = random.Random(seed)
    out = []
    pts = []
    for k in range(n):
        a = rnd.uniform(0, math.pi * 2)
        d = rnd.uniform(0, 1) ** 0.7
        pts.append((cx + math.cos(a) * spread[0] * d, cy + math.sin(a) * spread[1] * d - (1 - d) * spread[2]))
    for x, y in sorted(pts, key=lambda p: p[1]):
        out.append(ell(x, y + 2, r, r * 0.6, "#c98f16", "#8a5a10", 2.5))
        out.append(ell(x, y, r, r * 0.6, "#ffcc33", "#9a6a10", 2.5))
        out.append(ell(x - 2, y - 1, r * 0.45, r * 0.2, "#fff4b0", None, op=0.8))
    return out


def gen_income_box():
    for lvl in range(3):
        b = [shadow(90, 140, 78, 16)]
        # open lid behind
        b.append(path("M26 70 L34 26 Q90 8 146 26 L154 70 Z", "#8a5a2b", "#4d3015", 5))
        b.append(path("M38 64 L44 32 Q90 18 136 32 L142 64 Z", "#6a4020", None))
        b.append(rect(82, 14, 16, 14, "#ffd36b", "#9a6a10", 3, rx=3))
        # chest body
        b.append(rect(20, 70, 140, 68, "#c68a4a", "#5e3a18", 5, rx=8))
        b.append(ell(90, 72, 68, 12, "#3a2412", "#5e3a18", 4))
        if lvl == 0:
            b += coin_pile(90, 74, 4, (30, 4, 0), 1, 9)
        elif lvl == 1:
            b += coin_pile(90, 70, 22, (58, 8, 12), 2, 10)
        else:
            b += coin_pile(90, 60, 42, (62, 12, 34), 3, 11)
        for x in (20, 144):
            b.append(rect(x, 70, 16, 68, "#ffd36b", "#9a6a10", 3.5, rx=4))
        b.append(rect(20, 96, 140, 12, "#8a5a2b", "#5e3a18", 3, op=0.9))
        b.append(rect(78, 92, 24, 26, "#ffd36b", "#9a6a10", 3.5, rx=5))
        b.append(circ(90, 102, 4, "#5e3a18", None))
        b.append(rect(88, 102, 4, 9, "#5e3a18", None))
        if lvl == 2:
            b += coin_pile(30, 140, 3, (14, 4, 0), 4, 10)
            b += coin_pile(156, 142, 3, (14, 4, 0), 5, 10)
            b.append(sparkle(40, 30, 11))
            b.append(sparkle(146, 22, 8))
            b.append(sparkle(112, 36, 6))
        save("World/IncomeBox%d.svg" % lvl, 180, 160, b)


# ---------------------------------------------------------------- partners

PARTNERS = [
    # name, female, skin, hair colour, hair style, top, bottom, hat/accessory, hat colour
    ("Ava", True, "#ffd9bf", "#f2c94c", "long", "#ff8fb1", "#5b7fd1", "straw", "#f3d27a"),
    ("Ben", False, "#e9b48a", "#7a4a24", "short", "#4f8fd0", "#4a4a5a", "cap", "#e8443a"),
    ("Chloe", True, "#ffe0c8", "#e0662a", "pigtails", "#6cc46a", "#f2e6c8", "flower", "#ff6fa8"),
    ("Diego", False, "#b97a50", "#2a2320", "curly", "#ff9a3c", "#3d5e78", "bandana", "#d83a3a"),
    ("Emma", True, "#ffe4d0", "#5a3420", "bun", "#a06ad8", "#3a3a4a", "glasses", "#3a2a6a"),
    ("Farid", False, "#d9a070", "#1e1a18", "side", "#2fb3a0", "#6a5a4a", "beanie", "#f2b33d"),
    ("Grace", True, "#7a4a2e", "#1e1614", "afro", "#ffd23f", "#2f8f6a", "headband", "#ff5a5a"),
    ("Hiro", False, "#ffe2bf", "#1a1a24", "spiky", "#2e3e72", "#c8c8d0", "headphones", "#e8443a"),
    ("Ines", True, "#d8a07a", "#8a3a22", "bob", "#e8443a", "#2e2e3e", "beret", "#2e3e72"),
    ("Jamal", False, "#5e3a24", "#141010", "buzz", "#7a9a3a", "#d8c8a0", "bucket", "#c8a060"),
    ("Kira", True, "#fff0e4", "#c88ae8", "ponytail", "#6fc6e2", "#ffffff", "visor", "#ffffff"),
    ("Leo", False, "#ffcfa8", "#d8742a", "messy", "#8a6a3a", "#3a5a3a", "captain", "#ffffff"),
]

PW, PH = 160, 200  # world figure canvas


class Fig:
    """Draws one partner in one view; K scales stroke widths for large portraits."""

    def __init__(self, p, K=1.0):
        (self.name, self.fem, self.skin, self.hair, self.style, self.top, self.bottom, self.hat, self.hatc) = p
        self.K = K
        self.o = dark(self.skin, 0.5)

    def s(self, w):
        return w * self.K

    # -- pieces ---------------------------------------------------------
    def back_hair_front(self, hx, hy, r):
        h, st, o, out = self.hair, self.style, dark(self.hair, 0.55), []
        sw = self.s(4)
        if st == "long":
            out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                f(hx - r - 4), f(hy), f(hx - r - 10), f(hy + r * 1.6), f(hx - r * 0.6), f(hy + r * 1.75),
                f(hx + r * 0.6), f(hy + r * 1.75), f(hx + r + 10), f(hy + r * 1.6), f(hx + r + 4), f(hy)), h, o, sw))
        elif st == "bob":
            out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                f(hx - r - 6), f(hy - 4), f(hx - r - 8), f(hy + r * 0.9), f(hx - r * 0.5), f(hy + r * 0.95),
                f(hx + r * 0.5), f(hy + r * 0.95), f(hx + r + 8), f(hy + r * 0.9), f(hx + r + 6), f(hy - 4)), h, o, sw))
        elif st == "afro":
            for k in range(10):
                a = math.radians(k * 36 - 90)
                out.append(circ(hx + math.cos(a) * r * 0.95, hy - r * 0.15 + math.sin(a) * r * 0.85, r * 0.42, h, o, sw))
            out.append(circ(hx, hy - r * 0.15, r * 1.05, h, None))
        elif st == "curly":
            for k in range(8):
                a = math.radians(k * 45 - 90)
                out.append(circ(hx + math.cos(a) * r * 0.9, hy - r * 0.25 + math.sin(a) * r * 0.7, r * 0.34, h, o, sw))
        elif st == "pigtails":
            for sx in (-1, 1):
                out.append(ell(hx + sx * (r + 10), hy + r * 0.45, r * 0.32, r * 0.6, h, o, sw))
                out.append(circ(hx + sx * (r + 4), hy + 0, r * 0.14, self.hatc, dark(self.hatc), self.s(3)))
        elif st == "ponytail":
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                f(hx + r * 0.6), f(hy - r * 0.7), f(hx + r * 1.7), f(hy - r * 0.2), f(hx + r * 1.2), f(hy + r * 1.2),
                f(hx + r * 1.05), f(hy + r * 0.1), f(hx + r * 0.6), f(hy - r * 0.7)), h, o, sw))
        elif st == "bun":
            out.append(circ(hx, hy - r * 1.05, r * 0.42, h, o, sw))
        return out

    def cap_front(self, hx, hy, r):
        """Hair over the top of the head with the fringe, front view."""
        h, st, o = self.hair, self.style, dark(self.hair, 0.55)
        sw = self.s(4)
        side = {"long": 0.5, "bob": 0.45, "pigtails": 0.25, "ponytail": 0.2, "bun": 0.15, "afro": 0.1, "curly": 0.0,
                "short": -0.05, "side": 0.0, "spiky": -0.05, "buzz": -0.2, "messy": 0.05}[st]
        R = r + (2 if st != "buzz" else 0.5)
        L, Rr = (hx - R, hy + r * side), (hx + R, hy + r * side)
        d = "M%s %s A%s %s 0 0 1 %s %s" % (f(L[0]), f(L[1]), f(R), f(R * 1.02), f(Rr[0]), f(Rr[1]))
        fy = hy - r * 0.28
        if st == "buzz":
            fr = [(hx + r * 0.8, hy - r * 0.3), (hx, hy - r * 0.55), (hx - r * 0.8, hy - r * 0.3)]
        elif st in ("side",):
            fr = [(hx + r * 0.75, hy - r * 0.15), (hx + r * 0.2, hy - r * 0.45), (hx - r * 0.5, hy - r * 0.3), (hx - r * 0.85, hy + r * 0.05)]
        elif st in ("spiky", "messy"):
            fr = []
            n = 6 if st == "spiky" else 5
            for k in range(n + 1):
                x = hx + r * 0.9 - k * (1.8 * r / n)
                fr.append((x, fy + (r * 0.16 if k % 2 else -r * 0.08)))
        elif st in ("long", "bob", "pigtails"):
            fr = [(hx + r * 0.85, hy + r * 0.1), (hx + r * 0.6, fy + 2), (hx, fy + r * 0.1), (hx - r * 0.6, fy + 2), (hx - r * 0.85, hy + r * 0.1)]
        else:
            fr = [(hx + r * 0.8, hy - r * 0.05), (hx + r * 0.35, fy + r * 0.05), (hx - r * 0.1, fy - r * 0.05),
                  (hx - r * 0.5, fy + r * 0.08), (hx - r * 0.85, hy - r * 0.0)]
        for x, y in fr:
            d += " L%s %s" % (f(x), f(y))
        d += " Z"
        out = [path(d, h, o, sw)]
        out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r * 0.45), f(hy - r * 0.72), f(hx), f(hy - r * 0.95), f(hx + r * 0.35),
                                                   f(hy - r * 0.78)), None, light(h, 0.45), self.s(4), op=0.7))
        if st == "spiky":
            for k in range(5):
                a = math.radians(-160 + k * 35)
                bx, by = hx + math.cos(a) * r * 0.9, hy + math.sin(a) * r * 0.9
                tx, ty = hx + math.cos(a) * r * 1.35, hy + math.sin(a) * r * 1.3
                out.insert(0, poly([(bx - 8 * math.sin(a), by + 8 * math.cos(a)), (tx, ty), (bx + 8 * math.sin(a), by - 8 * math.cos(a))],
                                   h, o, sw))
        return out

    def cap_back(self, hx, hy, r):
        h, st, o = self.hair, self.style, dark(self.hair, 0.55)
        sw = self.s(4)
        out = []
        low = {"long": 1.3, "bob": 0.9, "buzz": 0.55}.get(st, 0.7)
        R = r + 2
        if st == "afro":
            out += self.back_hair_front(hx, hy, r)
            return out
        if st == "curly":
            out += self.back_hair_front(hx, hy, r)
        if st == "bun":
            out.append(circ(hx, hy - r * 1.0, r * 0.42, h, o, sw))
        if st == "pigtails":
            for sx in (-1, 1):
                out.append(ell(hx + sx * (r + 6), hy + r * 0.5, r * 0.32, r * 0.6, h, o, sw))
        if st == "long":
            out.append(path("M%s %s A%s %s 0 0 1 %s %s L%s %s Q%s %s %s %s Z" % (
                f(hx - R - 2), f(hy), f(R), f(R), f(hx + R + 2), f(hy), f(hx + R + 6), f(hy + r * low),
                f(hx), f(hy + r * low + 10), f(hx - R - 6), f(hy + r * low)), h, o, sw))
        else:
            out.append(path("M%s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
                f(hx - R * 0.92), f(hy + r * 0.35), f(R), f(R), f(hx + R * 0.92), f(hy + r * 0.35),
                f(hx), f(hy + r * low + 4), f(hx - R * 0.92), f(hy + r * 0.35)), h, o, sw))
        if st == "spiky":
            for k in range(5):
                a = math.radians(-165 + k * 37)
                tx, ty = hx + math.cos(a) * r * 1.35, hy + math.sin(a) * r * 1.3
                bx, by = hx + math.cos(a) * r * 0.9, hy + math.sin(a) * r * 0.9
                out.insert(0, poly([(bx - 8 * math.sin(a), by + 8 * math.cos(a)), (tx, ty), (bx + 8 * math.sin(a), by - 8 * math.cos(a))],
                                   h, o, sw))
        if st == "ponytail":
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                f(hx - r * 0.25), f(hy + r * 0.2), f(hx - r * 0.35), f(hy + r * 1.3), f(hx), f(hy + r * 1.7),
                f(hx + r * 0.35), f(hy + r * 1.3), f(hx + r * 0.25), f(hy + r * 0.2)), h, o, sw))
            out.append(circ(hx, hy + r * 0.25, r * 0.16, self.hatc, dark(self.hatc, 0.6), self.s(3)))
        out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r * 0.5), f(hy - r * 0.6), f(hx), f(hy - r * 0.9), f(hx + r * 0.5),
                                                   f(hy - r * 0.6)), None, light(h, 0.45), self.s(4), op=0.6))
        return out

    def cap_side(self, hx, hy, r):
        """Hair seen from the left side: covers the top and the back (right)."""
        h, st, o = self.hair, self.style, dark(self.hair, 0.55)
        sw = self.s(4)
        out = []
        if st in ("afro", "curly"):
            k = 1.0 if st == "afro" else 0.8
            for i in range(7):
                a = math.radians(-150 + i * 40)
                out.append(circ(hx + r * 0.15 + math.cos(a) * r * 0.85, hy - r * 0.2 + math.sin(a) * r * 0.75 * k,
                                r * (0.42 if st == "afro" else 0.34), h, o, sw))
            out.append(circ(hx + r * 0.2, hy - r * 0.2, r * 0.9, h, None))
            return out
        R = r + 2
        low = {"long": 1.6, "bob": 0.85, "buzz": 0.45}.get(st, 0.6)
        if st == "long":
            out.append(path("M%s %s Q%s %s %s %s L%s %s Z" % (f(hx + r * 0.1), f(hy), f(hx + r * 1.3), f(hy + r * 0.6),
                                                               f(hx + r * 0.9), f(hy + r * low), f(hx + r * 0.1), f(hy + r * low)), h, o, sw))
        if st == "ponytail":
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                f(hx + r * 0.7), f(hy - r * 0.6), f(hx + r * 1.9), f(hy - r * 0.4), f(hx + r * 1.5), f(hy + r * 0.9),
                f(hx + r * 1.2), f(hy), f(hx + r * 0.7), f(hy - r * 0.6)), h, o, sw))
        if st == "pigtails":
            out.append(ell(hx + r * 0.8, hy + r * 0.55, r * 0.3, r * 0.58, h, o, sw))
        if st == "bun":
            out.append(circ(hx + r * 0.35, hy - r * 1.0, r * 0.42, h, o, sw))
        d = "M%s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(hx - r * 0.8), f(hy - r * 0.2), f(R), f(R), f(hx + r * 0.55), f(hy + r * low),
            f(hx + r * 0.05), f(hy + r * 0.3), f(hx - r * 0.2), f(hy - r * 0.25),
            f(hx - r * 0.5), f(hy - r * 0.4), f(hx - r * 0.8), f(hy - r * 0.2))
        if st == "spiky":
            for k in range(4):
                a = math.radians(-140 + k * 40)
                tx, ty = hx + math.cos(a) * r * 1.35, hy + math.sin(a) * r * 1.3
                bx, by = hx + math.cos(a) * r * 0.9, hy + math.sin(a) * r * 0.9
                out.append(poly([(bx - 8 * math.sin(a), by + 8 * math.cos(a)), (tx, ty), (bx + 8 * math.sin(a), by - 8 * math.cos(a))],
                                h, o, sw))
        out.append(path(d, h, o, sw))
        out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r * 0.3), f(hy - r * 0.75), f(hx + r * 0.2), f(hy - r * 0.98), f(hx + r * 0.6),
                                                   f(hy - r * 0.7)), None, light(h, 0.45), self.s(4), op=0.6))
        return out

    def hat_shapes(self, hx, hy, r, view):
        c, t = self.hatc, self.hat
        o = dark(c, 0.55) if c != "#ffffff" else "#7a8290"
        sw = self.s(4)
        out = []
        sd = -1 if view == "side" else 0  # side view: brims reach forward (left)
        if t == "straw":
            out.append(ell(hx, hy - r * 0.5, r * 1.6, r * 0.5, c, o, sw))
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(hx - r * 0.78), f(hy - r * 0.5), f(hx - r * 0.8), f(hy - r * 1.35),
                                                                   f(hx), f(hy - r * 1.38), f(hx + r * 0.8), f(hy - r * 1.35),
                                                                   f(hx + r * 0.78), f(hy - r * 0.5)), c, o, sw))
            out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r * 0.8), f(hy - r * 0.72), f(hx), f(hy - r * 0.55), f(hx + r * 0.8),
                                                       f(hy - r * 0.72)), None, "#e8443a", self.s(7)))
            out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r * 1.2), f(hy - r * 0.35), f(hx), f(hy - r * 0.1), f(hx + r * 1.2),
                                                       f(hy - r * 0.35)), None, dark(c, 0.8), self.s(2.5), op=0.7))
        elif t in ("cap", "captain", "visor"):
            if t != "visor":
                out.append(path("M%s %s A%s %s 0 0 1 %s %s Z" % (f(hx - r * 1.02), f(hy - r * 0.3), f(r * 1.02), f(r * 0.95),
                                                                 f(hx + r * 1.02), f(hy - r * 0.3)), c, o, sw))
                if t == "captain":
                    out.append(rect(hx - r * 1.02, hy - r * 0.5, r * 2.04, r * 0.24, "#2e3e72", "#1a2040", sw * 0.8))
                    if view != "back":
                        out.append(circ(hx + sd * r * 0.6, hy - r * 0.62, r * 0.13, "#ffd23f", "#9a6a10", self.s(2.5)))
                else:
                    out.append(circ(hx, hy - r * 1.22, r * 0.1, c, o, self.s(3)))
                    out.append(path("M%s %s Q%s %s %s %s" % (f(hx), f(hy - r * 1.2), f(hx - r * 0.3), f(hy - r * 0.8), f(hx - r * 0.5),
                                                               f(hy - r * 0.35)), None, o, self.s(2.5), op=0.6))
            else:
                out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r * 1.0), f(hy - r * 0.3), f(hx), f(hy - r * 0.7), f(hx + r * 1.0),
                                                           f(hy - r * 0.3)), None, o, self.s(12)))
                out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r * 1.0), f(hy - r * 0.3), f(hx), f(hy - r * 0.7), f(hx + r * 1.0),
                                                           f(hy - r * 0.3)), None, c, self.s(7)))
            bill = "#222a44" if t == "captain" else (c if t == "cap" else "#ff6fa8")
            if view == "front":
                out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(hx - r * 0.85), f(hy - r * 0.32), f(hx), f(hy - r * 0.5),
                                                                       f(hx + r * 0.85), f(hy - r * 0.32), f(hx), f(hy + r * 0.05),
                                                                       f(hx - r * 0.85), f(hy - r * 0.32)), bill, dark(bill, 0.55), sw))
            elif view == "side":
                out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(hx - r * 0.4), f(hy - r * 0.45), f(hx - r * 1.3), f(hy - r * 0.5),
                                                                       f(hx - r * 1.45), f(hy - r * 0.22), f(hx - r * 0.8), f(hy - r * 0.18),
                                                                       f(hx - r * 0.4), f(hy - r * 0.25)), bill, dark(bill, 0.55), sw))
            else:
                out.append(rect(hx - r * 0.2, hy - r * 0.42, r * 0.4, r * 0.16, dark(c, 0.8), None, rx=3))
        elif t == "beanie":
            out.append(path("M%s %s A%s %s 0 0 1 %s %s Z" % (f(hx - r * 1.04), f(hy - r * 0.25), f(r * 1.04), f(r * 1.05), f(hx + r * 1.04),
                                                             f(hy - r * 0.25)), c, o, sw))
            out.append(rect(hx - r * 1.08, hy - r * 0.5, r * 2.16, r * 0.34, dark(c, 0.85), o, sw, rx=r * 0.15))
            for k in range(5):
                x = hx - r * 0.8 + k * r * 0.4
                out.append(line(x, hy - r * 0.45, x, hy - r * 0.22, o, self.s(2), op=0.5))
            out.append(circ(hx, hy - r * 1.3, r * 0.25, "#ffffff", "#9aa0aa", sw * 0.8))
        elif t == "bucket":
            out.append(path("M%s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z" % (
                f(hx - r * 1.5), f(hy - r * 0.15), f(hx - r * 0.8), f(hy - r * 0.55), f(hx + r * 0.8), f(hy - r * 0.55), f(hx + r * 1.5),
                f(hy - r * 0.15), f(hx), f(hy + r * 0.15), f(hx - r * 1.5), f(hy - r * 0.15)), dark(c, 0.85), o, sw))
            out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                f(hx - r * 0.82), f(hy - r * 0.5), f(hx - r * 0.75), f(hy - r * 1.3), f(hx), f(hy - r * 1.3), f(hx + r * 0.1),
                f(hy - r * 1.3), f(hx + r * 0.75), f(hy - r * 1.3), f(hx + r * 0.82), f(hy - r * 0.5)), c, o, sw))
            out.append(rect(hx - r * 0.82, hy - r * 0.72, r * 1.64, r * 0.2, "#5e7a3a", None))
        elif t == "headband":
            if view == "back":
                out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r), f(hy - r * 0.35), f(hx), f(hy - r * 0.15), f(hx + r), f(hy - r * 0.35)),
                                None, c, self.s(9)))
            else:
                out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r), f(hy - r * 0.4), f(hx), f(hy - r * 0.7), f(hx + r), f(hy - r * 0.4)),
                                None, dark(c, 0.6), self.s(11)))
                out.append(path("M%s %s Q%s %s %s %s" % (f(hx - r), f(hy - r * 0.4), f(hx), f(hy - r * 0.7), f(hx + r), f(hy - r * 0.4)),
                                None, c, self.s(7)))
            bx = hx + r * 0.8 if view != "side" else hx + r * 0.3
            out.append(poly([(bx, hy - r * 0.7), (bx + r * 0.35, hy - r * 0.95), (bx + r * 0.35, hy - r * 0.45)], c, dark(c, 0.6), sw * 0.8))
            out.append(poly([(bx, hy - r * 0.7), (bx - r * 0.35, hy - r * 0.95), (bx - r * 0.35, hy - r * 0.45)], c, dark(c, 0.6), sw * 0.8))
        elif t == "flower":
            fx = hx + (r * 0.75 if view != "side" else r * 0.2)
            fy = hy - r * 0.75
            for k in range(5):
                a = math.radians(k * 72 - 90)
                out.append(circ(fx + math.cos(a) * r * 0.2, fy + math.sin(a) * r * 0.2, r * 0.17, c, dark(c, 0.6), sw * 0.7))
            out.append(circ(fx, fy, r * 0.12, "#ffe14d", "#b8860b", sw * 0.6))
        elif t == "bandana":
            out.append(path("M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %s Z" % (f(hx - r * 1.04), f(hy - r * 0.2), f(r * 1.04), f(r * 1.05),
                                                                         f(hx + r * 1.04), f(hy - r * 0.2), f(hx), f(hy - r * 0.45),
                                                                         f(hx - r * 1.04), f(hy - r * 0.2)), c, o, sw))
            for k in range(4):
                out.append(circ(hx - r * 0.6 + k * r * 0.4, hy - r * 0.6 - (k % 2) * r * 0.2, r * 0.06, "#ffffff", None))
            if view != "front":
                kx = hx + (r * 0.95 if view == "side" else 0)
                ky = hy - r * 0.3 if view == "side" else hy - r * 0.2
                out.append(poly([(kx, ky), (kx + r * 0.45, ky + r * 0.5), (kx + r * 0.1, ky + r * 0.55)], c, o, sw * 0.8))
                out.append(poly([(kx, ky), (kx - r * 0.2, ky + r * 0.6), (kx + r * 0.15, ky + r * 0.5)], c, o, sw * 0.8))
        elif t == "beret":
            out.append(ell(hx + r * 0.15, hy - r * 0.75, r * 1.05, r * 0.45, c, o, sw))
            out.append(circ(hx + r * 0.15, hy - r * 1.18, r * 0.1, c, o, sw * 0.7))
        elif t == "headphones":
            if view != "side":
                out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(hx - r * 1.02), f(hy - r * 0.05), f(r * 1.02), f(r * 1.1),
                                                               f(hx + r * 1.02), f(hy - r * 0.05)), None, "#333344", self.s(7)))
                for sx in (-1, 1):
                    out.append(rect(hx + sx * r - r * 0.2, hy - r * 0.25, r * 0.4, r * 0.55, c, dark(c, 0.55), sw, rx=r * 0.15))
            else:
                out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(hx - r * 0.5), f(hy - r * 0.85), f(r * 1.1), f(r * 1.1),
                                                               f(hx + r * 0.4), f(hy + r * 0.05)), None, "#333344", self.s(7)))
                out.append(ell(hx + r * 0.3, hy + r * 0.05, r * 0.3, r * 0.35, c, dark(c, 0.55), sw))
        return out

    def face(self, hx, hy, r, mood="smile"):
        out = []
        o = "#2a1a14"
        ey = hy + r * 0.12
        for sx in (-1, 1):
            ex = hx + sx * r * 0.38
            if mood == "sleep":
                out.append(path("M%s %s q%s %s %s 0" % (f(ex - r * 0.14), f(ey), f(r * 0.14), f(r * 0.12), f(r * 0.28)), None, o, self.s(3)))
            else:
                out.append(ell(ex, ey, r * 0.11, r * 0.15, o, None))
                out.append(circ(ex - r * 0.03, ey - r * 0.06, r * 0.045, "#ffffff", None))
                if self.fem:
                    out.append(line(ex + sx * r * 0.1, ey - r * 0.1, ex + sx * r * 0.2, ey - r * 0.18, o, self.s(2.5)))
            bw = self.s(3 if self.fem else 4)
            out.append(path("M%s %s q%s %s %s 0" % (f(ex - r * 0.14), f(ey - r * 0.28), f(r * 0.14), f(-r * 0.08), f(r * 0.28)),
                            None, dark(self.hair, 0.6), bw, op=0.8))
            out.append(ell(hx + sx * r * 0.58, hy + r * 0.38, r * 0.14, r * 0.08, "#ff7a8a", None, op=0.45))
        if mood == "sleep":
            out.append(ell(hx, hy + r * 0.48, r * 0.08, r * 0.06, "#8a3a3a", None))
        elif mood == "open":
            out.append(path("M%s %s q%s %s %s 0 Z" % (f(hx - r * 0.16), f(hy + r * 0.4), f(r * 0.16), f(r * 0.26), f(r * 0.32)),
                            "#b8404a", o, self.s(2.5)))
        else:
            out.append(path("M%s %s q%s %s %s 0" % (f(hx - r * 0.16), f(hy + r * 0.42), f(r * 0.16), f(r * 0.16), f(r * 0.32)), None, o,
                            self.s(3)))
        if self.hat == "glasses":
            c = self.hatc
            for sx in (-1, 1):
                out.append(circ(hx + sx * r * 0.38, ey, r * 0.22, "#ffffff", c, self.s(3.5), fop=0.25))
            out.append(line(hx - r * 0.16, ey, hx + r * 0.16, ey, c, self.s(3)))
        return out

    def head_front(self, hx, hy, r, mood="smile"):
        out = self.back_hair_front(hx, hy, r)
        for sx in (-1, 1):
            out.append(circ(hx + sx * r * 0.98, hy + r * 0.12, r * 0.18, self.skin, self.o, self.s(3.5)))
        out.append(circ(hx, hy, r, self.skin, self.o, self.s(4)))
        out += self.face(hx, hy, r, mood)
        out += self.cap_front(hx, hy, r)
        out += self.hat_shapes(hx, hy, r, "front")
        return out

    def head_back(self, hx, hy, r):
        out = []
        for sx in (-1, 1):
            out.append(circ(hx + sx * r * 0.98, hy + r * 0.12, r * 0.18, self.skin, self.o, self.s(3.5)))
        out.append(circ(hx, hy, r, self.skin, self.o, self.s(4)))
        out += self.cap_back(hx, hy, r)
        out += self.hat_shapes(hx, hy, r, "back")
        return out

    def head_side(self, hx, hy, r, mood="smile"):
        o = "#2a1a14"
        out = [circ(hx, hy, r, self.skin, self.o, self.s(4))]
        out.append(circ(hx - r * 0.93, hy + r * 0.15, r * 0.13, self.skin, self.o, self.s(3)))
        out.append(circ(hx - r * 0.93, hy + r * 0.15, r * 0.1, self.skin, None))
        ex, ey = hx - r * 0.5, hy + r * 0.1
        if mood == "sleep":
            out.append(path("M%s %s q%s %s %s 0" % (f(ex - r * 0.12), f(ey), f(r * 0.12), f(r * 0.1), f(r * 0.24)), None, o, self.s(3)))
        else:
            out.append(ell(ex, ey, r * 0.1, r * 0.15, o, None))
            out.append(circ(ex - r * 0.03, ey - r * 0.06, r * 0.04, "#ffffff", None))
        out.append(ell(hx - r * 0.3, hy + r * 0.4, r * 0.13, r * 0.08, "#ff7a8a", None, op=0.45))
        if mood == "open":
            out.append(circ(hx - r * 0.7, hy + r * 0.48, r * 0.1, "#b8404a", o, self.s(2.5)))
        else:
            out.append(path("M%s %s q%s %s %s %s" % (f(hx - r * 0.82), f(hy + r * 0.45), f(r * 0.1), f(r * 0.1), f(r * 0.24), f(-r * 0.02)),
                            None, o, self.s(3)))
        out.append(circ(hx + r * 0.15, hy + r * 0.15, r * 0.17, self.skin, self.o, self.s(3)))
        if self.hat == "glasses":
            out.append(circ(ex, ey, r * 0.2, "#ffffff", self.hatc, self.s(3.5), fop=0.25))
            out.append(line(ex + r * 0.2, ey, hx + r * 0.1, ey - r * 0.05, self.hatc, self.s(3)))
        out += self.cap_side(hx, hy, r)
        out += self.hat_shapes(hx, hy, r, "side")
        return out

    # -- bodies -----------------------------------------------------------
    def torso(self, x, y, w, h, front=True):
        t = self.top
        o = dark(t, 0.55)
        out = []
        if self.fem and self.style not in ("bun",) and self.name in ("Ava", "Chloe", "Grace", "Kira"):
            out.append(path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (f(x + 4), f(y), f(x - 8), f(y + h + 6), f(x + w / 2), f(y + h + 14),
                                                                    f(x + w + 8), f(y + h + 6), f(x + w - 4), f(y)), t, o, self.s(4)))
            out.append(path("M%s %s Q%s %s %s %s" % (f(x - 4), f(y + h), f(x + w / 2), f(y + h + 8), f(x + w + 4), f(y + h)), None,
                            light(t, 0.5), self.s(4), op=0.8))
        else:
            out.append(rect(x, y, w, h, t, o, self.s(4), rx=w * 0.3))
        if not front:
            return out
        out.append(path("M%s %s Q%s %s %s %s" % (f(x + w * 0.3), f(y + 2), f(x + w / 2), f(y + 12), f(x + w * 0.7), f(y + 2)), "#ffffff",
                        o, self.s(3), op=0.9))
        if self.name == "Leo":  # fishing vest pockets
            for sx in (0.2, 0.62):
                out.append(rect(x + w * sx, y + h * 0.4, w * 0.2, h * 0.22, light(t, 0.25), o, self.s(2.5), rx=2))
        if self.name == "Hiro":
            out.append(rect(x + w * 0.2, y + h * 0.2, w * 0.6, 6, "#ffffff", None, op=0.9))
        if self.name == "Farid":
            out.append(line(x + w / 2, y + 10, x + w / 2, y + h - 4, o, self.s(2.5), op=0.6))
        return out

    def legs_stand(self, lift=(0, 0), foot_y=186, spread=11, cx=80):
        out = []
        b = self.bottom
        for i, sx in enumerate((-1, 1)):
            lx = cx + sx * spread
            fy = foot_y - lift[i]
            out.append(rect(lx - 8, 138, 16, fy - 138, b, dark(b, 0.55), self.s(4), rx=6))
            out.append(ell(lx + sx * 2, fy, 11, 6.5, "#4a3a30", "#2a1e18", self.s(3.5)))
        return out

    def arm(self, x1, y1, x2, y2):
        t = self.top
        return [path("M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, dark(t, 0.55), self.s(15)),
                path("M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, t, self.s(15) - self.s(7)),
                circ(x2, y2, 6.5, self.skin, self.o, self.s(3.5))]

    def rod(self, hx, hy, tx, ty, bend=None):
        out = []
        if bend:
            d = "M%s %s Q%s %s %s %s" % (f(hx), f(hy), f(bend[0]), f(bend[1]), f(tx), f(ty))
        else:
            d = "M%s %s L%s %s" % (f(hx), f(hy), f(tx), f(ty))
        out.append(path(d, None, "#4d3015", self.s(6.5)))
        out.append(path(d, None, "#b8864a", self.s(3)))
        ux, uy = tx - hx, ty - hy
        n = math.hypot(ux, uy) or 1
        out.append(line(hx - ux / n * 8, hy - uy / n * 8, hx + ux / n * 6, hy + uy / n * 6, "#e0c090", self.s(7)))
        out.append(circ(hx + ux / n * 12 + uy / n * 5, hy + uy / n * 12 - ux / n * 5, 5, "#dfe6ee", "#5a6470", self.s(2.5)))
        return out

    def bobber(self, x, y, bob=0, ripple_r=10):
        return [ell(x, y + 4, ripple_r + 4, ripple_r * 0.35 + 2, None, "#e6f8ff", self.s(2.5), op=0.8),
                path("M%s %s a6 7 0 0 1 12 0 Z" % (f(x - 6), f(y + bob)), "#e8443a", "#7a1d16", self.s(2.5)),
                path("M%s %s a6 5 0 0 0 12 0 Z" % (f(x - 6), f(y + bob)), "#ffffff", "#6d6d6d", self.s(2.5))]

    def splash(self, x, y):
        out = [ell(x, y + 4, 18, 6, "#e6f8ff", "#4aa0c8", self.s(2.5), fop=0.85)]
        for k in range(5):
            a = math.radians(-160 + k * 35)
            out.append(circ(x + math.cos(a) * 16, y - 2 + math.sin(a) * 16, 3.5 - abs(k - 2) * 0.6, "#e6f8ff", "#4aa0c8", self.s(2)))
        return out

    def hooked(self, x, y, rot=90, sc=0.32):
        """Small fish hanging from the line at (x, y)."""
        return [g(fish_shapes(FISH["Carp"], 0, 0), "translate(%s %s) rotate(%s) scale(%s) translate(-6 -50)" % (f(x), f(y), f(rot), f2(sc)))]

    def fline(self, x1, y1, x2, y2, slack=0):
        if slack:
            return path("M%s %s Q%s %s %s %s" % (f(x1), f(y1), f((x1 + x2) / 2 + slack), f((y1 + y2) / 2 + abs(slack)), f(x2), f(y2)),
                        None, "#f4f8ff", self.s(2), op=0.95)
        return line(x1, y1, x2, y2, "#f4f8ff", self.s(2), op=0.95)

    # -- whole poses -------------------------------------------------------
    def front_stand(self, frame=None, rod=True, mood="smile", hand_y=0):
        """Standing, facing the viewer. frame: walk frame 0..3 or None for idle."""
        out = []
        bob = 0
        lift = (0, 0)
        swing = 0
        if frame is not None:
            bob = [-2, 0, -2, 0][frame]
            lift = [(7, 0), (0, 0), (0, 7), (0, 0)][frame]
            swing = [6, 0, -6, 0][frame]
        out.append(shadow(80, 188, 34, 9))
        out += self.legs_stand(lift)
        body = []
        hy = 62 + bob
        if self.style == "long":
            body += self.back_hair_front(80, hy, 30)
        body += self.arm(58, 98, 50, 128 - swing)
        body += self.torso(57, 88, 46, 54)
        if rod:
            body += self.rod(108, 124 + swing, 132, 14)
            body.append(self.fline(132, 14, 136, 62, 3))
            body += self.bobber(136, 66, 0, 0)[1:]
        body += self.arm(102, 98, 108, 126 + swing)
        head = self.head_front(80, hy, 30, mood)
        if self.style == "long":
            head = head[1:]
        out += [g(body, "translate(0 %s)" % f(bob))] + head
        return out

    def front_sit(self, phase, frame):
        """Sitting on a seat facing the viewer, rod towards the bottom right."""
        out = [shadow(80, 170, 38, 10)]
        b = self.bottom
        for sx in (-1, 1):
            out.append(rect(80 + sx * 11 - 8, 140, 16, 32, b, dark(b, 0.55), self.s(4), rx=7))
            out.append(ell(80 + sx * 13, 176, 11, 7, "#4a3a30", "#2a1e18", self.s(3.5)))
        if self.style == "long":
            out += self.back_hair_front(80, 72, 30)
        out += self.torso(57, 98, 46, 50)
        hx, hy = 100, 136
        out += self.arm(60, 108, 78, 136)
        if phase == "wait":
            tx, ty = 146, 176
            out += self.rod(hx, hy, tx, ty)
            out.append(self.fline(tx, ty, 150, 192, 2))
            out += self.bobber(150, 192, frame * 2, 8 + frame * 4)
        else:
            if frame == 0:
                out += self.rod(hx, hy, 136, 184, (136, 140))
                out.append(self.fline(136, 184, 146, 194))
                out += self.splash(146, 192)
            else:
                out += self.rod(hx, hy, 132, 112, None)
                out.append(self.fline(132, 112, 138, 132))
                out += self.hooked(138, 132, 80)
        out += self.arm(102, 108, hx, hy)
        head = self.head_front(80, 72, 30, "open" if phase == "catch" else "smile")
        out += head[1:] if self.style == "long" else head
        return out

    def back_sit(self, phase, frame):
        """Sitting with the back to the viewer, casting up into the pond."""
        out = [shadow(80, 168, 38, 10)]
        b = self.bottom
        out.append(rect(58, 140, 44, 22, b, dark(b, 0.55), self.s(4), rx=9))
        hx, hy = 104, 124
        tip = {("wait", 0): (124, 12), ("wait", 1): (124, 12), ("catch", 0): (132, 40), ("catch", 1): (112, 6)}[(phase, frame)]
        body = []
        if phase == "wait":
            body += self.rod(hx, hy, tip[0], tip[1])
            body.append(self.fline(tip[0], tip[1], 134, 40, 3))
            body += self.bobber(134, 40, frame * 2, 7 + frame * 4)
        elif frame == 0:
            body += self.rod(hx, hy, tip[0], tip[1], (134, 86))
            body.append(self.fline(tip[0], tip[1], 146, 28))
            body += self.splash(146, 28)
        else:
            body += self.rod(hx, hy, tip[0], tip[1], (118, 40))
            body.append(self.fline(tip[0], tip[1], 132, 30))
            body += self.hooked(132, 30, 100)
        out += body
        out += self.torso(57, 98, 46, 50, front=False)
        out += self.arm(62, 106, 64, 132)
        out += self.arm(98, 106, hx, hy)
        out.append(path("M66 100 Q80 108 94 100", None, dark(self.top, 0.55), self.s(3), op=0.6))
        out += self.head_back(80, 72, 30)
        return out

    def side_sit(self, phase, frame):
        """Sitting in profile facing left, casting to the left."""
        out = [shadow(78, 170, 40, 10)]
        b = self.bottom
        # thigh forward and shin down
        out.append(path("M92 146 L56 146", None, dark(b, 0.55), self.s(18)))
        out.append(path("M92 146 L56 146", None, b, self.s(18) - self.s(7)))
        out.append(path("M56 148 L54 174", None, dark(b, 0.55), self.s(16)))
        out.append(path("M56 148 L54 174", None, b, self.s(16) - self.s(7)))
        out.append(ell(48, 178, 12, 6.5, "#4a3a30", "#2a1e18", self.s(3.5)))
        out += self.arm(88, 110, 84, 136)  # far arm
        if self.style == "long":
            pass
        t = self.top
        if self.fem and self.name in ("Ava", "Chloe", "Grace", "Kira"):
            out.append(path("M70 100 L92 100 L102 150 L62 150 Z", t, dark(t, 0.55), self.s(4)))
        else:
            out.append(rect(66, 98, 32, 52, t, dark(t, 0.55), self.s(4), rx=12))
        hx, hy = 54, 124
        if phase == "wait":
            out += self.rod(hx, hy, 10, 40)
            out.append(self.fline(10, 40, 8, 150, 4))
            out += self.bobber(8, 154, frame * 2, 7 + frame * 4)
        elif frame == 0:
            out += self.rod(hx, hy, 12, 90, (16, 48))
            out.append(self.fline(12, 90, 6, 156))
            out += self.splash(8, 156)
        else:
            out += self.rod(hx, hy, 26, 20)
            out.append(self.fline(26, 20, 20, 52))
            out += self.hooked(20, 52, 95)
        out += self.arm(80, 108, hx, hy)
        out += self.head_side(80, 72, 30, "open" if phase == "catch" else "smile")
        return out

    def lying(self):
        body = self.front_stand(None, rod=False, mood="sleep")[1:]
        out = [g(body, "translate(89 112) rotate(-90) scale(0.86) translate(-80 -112)")]
        # a light sheet over the legs
        out.append(rect(96, 90, 58, 46, light(self.top, 0.6), dark(self.top, 0.6), self.s(4), rx=12))
        out.append(line(104, 98, 146, 98, dark(self.top, 0.8), self.s(2.5), op=0.5))
        # Zz drawn with strokes
        for (zx, zy, zs) in [(104, 34, 22), (132, 12, 14)]:
            d = "M%s %s l%s 0 l%s %s l%s 0" % (f(zx), f(zy), f(zs), f(-zs), f(zs), f(zs))
            out.append(path(d, None, "#ffffff", self.s(9)))
            out.append(path(d, None, "#4a5ad8", self.s(4.5)))
        return out


def gen_partners():
    for p in PARTNERS:
        name = p[0]
        F = Fig(p)
        base = "Partners/%s/" % name
        for i in range(4):
            save(base + "Walk%d.svg" % i, PW, PH, F.front_stand(i))
        save(base + "Idle.svg", PW, PH, F.front_stand(None))
        views = {"Left": F.side_sit, "Up": F.back_sit, "Down": F.front_sit}
        for d, fn in list(views.items()) + [("Right", None)]:
            for phase in ("Wait", "Catch"):
                for fr in (0, 1):
                    if fn is None:
                        shapes = [g(F.side_sit(phase.lower(), fr), "translate(%d 0) scale(-1 1)" % PW)]
                    else:
                        shapes = fn(phase.lower(), fr)
                    save(base + "Fish%s%s%d.svg" % (d, phase, fr), PW, PH, shapes)
                    if fr == 0:
                        save(base + "Fish%s%s.svg" % (d, phase), PW, PH, shapes)
        save(base + "Rest.svg", PW, PH, F.lying())
        big = Fig(p, 0.42)
        save(base + "Full.svg", 400, 600, [shadow(200, 586, 110, 20)] +
             [g(big.front_stand(None)[1:], "translate(200 590) scale(3.3) translate(-80 -190)")])
        hd = Fig(p, 0.65)
        shapes = hd.torso(57, 88, 46, 54) + hd.head_front(80, 62, 30)
        save(base + "Head.svg", 160, 160, [circ(80, 80, 76, light(p[5], 0.7), None, op=0.9)] +
             [g(shapes, "translate(80 94) scale(1.55) translate(-80 -62)")])


# ---------------------------------------------------------------- world

def W2P(x, y):
    """World units (map centred at 0,0, y up) to PondMap pixels."""
    return (x + 8) * 100, (12 - y) * 100


def tree(x, y, sc=1.0, col="#4caf50", seed=0):
    rnd = random.Random(seed)
    o = dark(col, 0.5)
    out = [shadow(x + 10 * sc, y + 6 * sc, 70 * sc, 24 * sc, 0.22)]
    out.append(rect(x - 12 * sc, y - 50 * sc, 24 * sc, 56 * sc, "#8a5a2b", "#4d3015", 5, rx=8 * sc))
    blobs = [(-34, -86, 42), (34, -90, 40), (0, -122, 48), (-6, -80, 44)]
    for dx, dy, r in blobs:
        out.append(circ(x + dx * sc, y + dy * sc, r * sc, col, o, 6))
    for dx, dy, r in blobs:
        out.append(circ(x + dx * sc, y + dy * sc, (r - 6) * sc, col, None))
    for dx, dy, r in blobs[:3]:
        out.append(circ(x + (dx - r * 0.3) * sc, y + (dy - r * 0.35) * sc, r * 0.38 * sc, light(col, 0.3), None, op=0.8))
    if rnd.random() < 0.5:
        for k in range(3):
            out.append(circ(x + rnd.uniform(-50, 50) * sc, y + rnd.uniform(-140, -70) * sc, 7 * sc, "#ff6b6b", "#9a2a2a", 3))
    return out


def bush(x, y, sc=1.0, col="#5cbf4a", flowers=None):
    o = dark(col, 0.5)
    out = [shadow(x, y + 8 * sc, 52 * sc, 14 * sc)]
    for dx, dy, r in [(-26, -10, 24), (24, -12, 24), (0, -26, 28)]:
        out.append(circ(x + dx * sc, y + dy * sc, r * sc, col, o, 5))
    out.append(ell(x, y - 12 * sc, 42 * sc, 16 * sc, col, None))
    out.append(circ(x - 8 * sc, y - 36 * sc, 9 * sc, light(col, 0.35), None, op=0.8))
    if flowers:
        for dx, dy in [(-30, -18), (10, -38), (28, -16), (-6, -10)]:
            out.append(circ(x + dx * sc, y + dy * sc, 5 * sc, flowers, dark(flowers, 0.6), 2))
    return out


def stone(x, y, r, col="#b8b8b0"):
    return [shadow(x + 3, y + r * 0.4, r * 1.1, r * 0.45), ell(x, y, r, r * 0.7, col, dark(col, 0.55), 4),
            ell(x - r * 0.3, y - r * 0.25, r * 0.35, r * 0.18, "#ffffff", None, op=0.45)]


def reeds(x, y, n=4, seed=0):
    rnd = random.Random(seed)
    out = []
    for k in range(n):
        dx = (k - n / 2) * 10 + rnd.uniform(-3, 3)
        hgt = rnd.uniform(50, 85)
        lean = rnd.uniform(-10, 10)
        out.append(path("M%s %s q%s %s %s %s" % (f(x + dx), f(y), f(lean * 0.3), f(-hgt * 0.5), f(lean), f(-hgt)), None, "#2f6b25", 8))
        out.append(path("M%s %s q%s %s %s %s" % (f(x + dx), f(y), f(lean * 0.3), f(-hgt * 0.5), f(lean), f(-hgt)), None, "#4f9a3a", 4))
        if k % 2 == 0:
            out.append(ell(x + dx + lean * 0.9, y - hgt + 10, 6, 15, "#8a5a2b", "#4d3015", 3))
    for k in range(3):
        a = -0.6 + k * 0.6
        out.append(path("M%s %s q%s %s %s %s" % (f(x), f(y), f(a * 30), f(-20), f(a * 50), f(-34)), None, "#3d8b2f", 5))
    return out


def lily(x, y, r, flower=False):
    out = [path("M%s %s L%s %s A%s %s 0 1 1 %s %s Z" % (f(x), f(y), f(x + r), f(y - r * 0.15), f(r), f(r * 0.6), f(x + r * 0.95), f(y + r * 0.2)),
                "#5cbf4a", "#2f6b25", 4)]
    out.append(line(x, y, x - r * 0.6, y - r * 0.25, "#3d8b2f", 2.5, op=0.7))
    if flower:
        for k in range(6):
            a = math.radians(k * 60)
            out.append(ell(x - r * 0.2 + math.cos(a) * 8, y - 6 + math.sin(a) * 5, 7, 5, "#ffc2d9", "#c0507a", 2.5))
        out.append(circ(x - r * 0.2, y - 7, 5, "#ffe14d", "#b8860b", 2))
    return out


def pond_shape():
    pts = []
    cx, cy = W2P(0, -2)
    rnd = random.Random(7)
    n = 16
    for k in range(n):
        a = 2 * math.pi * k / n
        rx, ry = 630, 690
        w = 1 + 0.07 * math.sin(a * 3 + 1) + 0.05 * math.cos(a * 5) + rnd.uniform(-0.02, 0.02)
        pts.append((cx + math.cos(a) * rx * w, cy + math.sin(a) * ry * w))
    return pts


def gen_pond_map():
    defs = []
    W, H = 1600, 2400
    b = [rect(0, 0, W, H, "#8fd36a", None)]
    rnd = random.Random(3)
    for k in range(40):
        b.append(ell(rnd.uniform(0, W), rnd.uniform(300, H), rnd.uniform(60, 160), rnd.uniform(30, 70), "#a6e07f", None, op=0.5))
    for k in range(160):
        x, y = rnd.uniform(0, W), rnd.uniform(320, H)
        b.append(path("M%s %s l-5 -10 M%s %s l5 -11" % (f(x), f(y), f(x + 4), f(y)), None, "#5fae45", 3, op=0.7))
    # road and kerb
    b.append(rect(0, 0, W, 262, "#6e737c", None))
    b.append(rect(0, 0, W, 18, "#5d6169", None))
    for k in range(9):
        b.append(rect(40 + k * 190, 124, 110, 14, "#f4f1e4", None, rx=7, op=0.9))
    for k in range(14):
        b.append(ell(rnd.uniform(0, W), rnd.uniform(30, 240), rnd.uniform(10, 30), rnd.uniform(4, 9), "#5d6169", None, op=0.5))
    b.append(rect(0, 262, W, 38, "#d8d6cc", None))
    b.append(rect(0, 292, W, 12, "#9f9c90", None))
    for k in range(17):
        b.append(line(k * 100, 262, k * 100, 300, "#a8a598", 3))
    b.append(line(0, 262, W, 262, "#4a4d54", 4))
    # plots for the two houses, and paths
    b.append(path("M800 300 L800 740", None, "#c9a870", 120))
    b.append(path("M800 300 L800 740", None, "#dcc08a", 96))
    for hx in (-4.5, 4.5):
        px, py = W2P(hx, 7.2)
        b.append(path("M%s %s L%s %s" % (f(px), f(py + 150), f(px + (250 if hx < 0 else -250)), f(py + 310)), None, "#c9a870", 90))
        b.append(path("M%s %s L%s %s" % (f(px), f(py + 150), f(px + (250 if hx < 0 else -250)), f(py + 310)), None, "#dcc08a", 68))
        b.append(rect(px - 205, py - 170, 410, 350, "#8d8a80", None, rx=14))
        b.append(rect(px - 200, py - 175, 400, 340, "#d9d3c3", "#8d8a80", 5, rx=12))
        for i in range(1, 8):
            b.append(line(px - 200 + i * 50, py - 172, px - 200 + i * 50, py + 162, "#bdb6a4", 3))
        for j in range(1, 7):
            b.append(line(px - 198, py - 175 + j * 48.5, px + 198, py - 175 + j * 48.5, "#bdb6a4", 3))
    # pond
    pts = pond_shape()
    d = smooth(pts)
    b.append(path(d, None, "#c9ad72", 110))
    b.append(path(d, None, "#e2cf98", 80))
    for k in range(60):
        i = rnd.randrange(len(pts))
        a = pts[i]
        c = pts[(i + 1) % len(pts)]
        t = rnd.random()
        b.append(circ(a[0] + (c[0] - a[0]) * t + rnd.uniform(-30, 30), a[1] + (c[1] - a[1]) * t + rnd.uniform(-30, 30), rnd.uniform(3, 7),
                      "#c4a86c", None, op=0.7))
    gr = lingrad([(0, "#6cc3e0"), (60, "#3b97c2"), (100, "#2f86b0")], defs)
    b.append(path(d, gr, "#1f6690", 8))
    b.append(path(d, None, "#9fdcf0", 26, op=0.45))
    cx, cy = W2P(0, -2)
    inner = [(cx + (x - cx) * 0.9, cy + (y - cy) * 0.9) for x, y in pts]
    b.append(dashed_poly(catmull_pts(inner), "#ffffff", 4, 40, 60, op=0.25))
    for k in range(14):
        x, y = rnd.uniform(cx - 420, cx + 420), rnd.uniform(cy - 480, cy + 480)
        w = rnd.uniform(30, 60)
        b.append(path("M%s %s q%s %s %s 0 t%s 0" % (f(x), f(y), f(w / 2), f(-w / 5), f(w), f(w)), None, "#d6f2fb", 5, op=0.55))
    for (x, y, r, fl) in [(W2P(-5.2, 3.6) + (34, True)), (W2P(-4.6, 3.9) + (26, False)), (W2P(5.3, -7.2) + (32, True)),
                          (W2P(4.6, -7.8) + (24, False)), (W2P(-5.5, -6.5) + (30, False)), (W2P(5.6, 1.5) + (28, True))]:
        b += lily(x, y, r, fl)
    # bank details: reeds and stones around the edge
    for k, (wx, wy) in enumerate([(-6.6, 2.5), (6.7, 3.0), (-6.9, -4.5), (6.8, -3.5), (-4.0, -9.0), (3.2, -9.2), (-2.0, 5.3), (2.6, 5.2)]):
        x, y = W2P(wx, wy)
        b += reeds(x, y, 4 + k % 2, k)
    for k, (wx, wy, r) in enumerate([(-6.8, 0.2, 18), (-6.6, 0.5, 12), (6.9, -6.0, 20), (7.0, -5.7, 12), (-5.2, -8.6, 16),
                                     (0.6, -9.6, 14), (5.3, 4.6, 16), (-5.6, 4.7, 13)]):
        x, y = W2P(wx, wy)
        b += stone(x, y, r)
    # trees and bushes at the edges (the bank ring stays free for seats)
    items = []
    for k, wy in enumerate([5.6, 3.4, 1.2, -1.0, -3.2, -5.4, -7.6, -9.8]):
        items.append(("t", -7.5 + (k % 2) * 0.3, wy, 0.85 + (k % 3) * 0.08, k))
        items.append(("t", 7.5 - ((k + 1) % 2) * 0.3, wy - 0.6, 0.85 + ((k + 1) % 3) * 0.08, k + 20))
    for k, wx in enumerate([-6.2, -3.6, -1.0, 1.6]):
        items.append(("t", wx, -11.4 + (k % 2) * 0.3, 0.9, k + 40))
    for k, (wx, wy, fl) in enumerate([(-7.2, 6.6, "#ff8fb5"), (7.2, 6.4, "#ffe14d"), (-7.6, -11.5, None), (7.6, -11.6, "#ff8fb5"),
                                      (3.6, -11.3, None), (-2.3, -10.5, "#ffe14d"), (-7.0, -6.4, None), (7.2, -1.6, "#ffffff"),
                                      (-1.9, 6.9, "#ff8fb5"), (1.9, 6.9, "#ffe14d")]):
        items.append(("b", wx, wy, 0.9, fl))
    items.sort(key=lambda it: -it[2])
    for it in items:
        x, y = W2P(it[1], it[2])
        if it[0] == "t":
            b += tree(x, y, it[3], ["#4caf50", "#43a047", "#5cb85c"][it[4] % 3], it[4])
        else:
            b += bush(x, y, it[3], "#5cbf4a", it[4])
    for k in range(70):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(330, H - 20)
        px_, py_ = x - cx, y - cy
        if (px_ / 720) ** 2 + (py_ / 780) ** 2 < 1:
            continue
        col = rnd.choice(["#ffffff", "#ffe14d", "#ff8fb5", "#b48cff"])
        for j in range(5):
            a = math.radians(j * 72)
            b.append(circ(x + math.cos(a) * 5, y + math.sin(a) * 5, 4, col, None))
        b.append(circ(x, y, 3, "#ffb300", None))
    save("World/PondMap.svg", W, H, b, defs)


def house(kind):
    """Three-quarter view house, 360x320, door at the bottom middle."""
    locked = kind == "locked"
    staff = kind == "staff"
    roof = "#e0603a" if staff else "#4a7fd0"
    wall = "#fff0d2" if staff else "#eef0f4"
    trim = "#8a5a2b" if staff else "#5a6a8a"
    if locked:
        roof, wall, trim = mix(roof, "#8a8a8a", 0.6), mix(wall, "#b0aaa0", 0.45), "#6a625a"
    b = [shadow(180, 300, 170, 26, 0.25)]
    # front wall
    b.append(rect(40, 150, 280, 150, wall, dark(wall, 0.5), 6, rx=6))
    b.append(rect(40, 270, 280, 30, mix(wall, trim, 0.35), dark(wall, 0.5), 5, rx=4))
    if not staff:
        for x in (56, 304):
            b.append(rect(x - 12, 150, 24, 150, "#ffffff" if not locked else "#c8c2b8", "#8a90a0", 4))
    # roof seen from above
    b.append(path("M14 168 L60 24 L300 24 L346 168 Z", roof, dark(roof, 0.5), 6))
    for k in range(1, 6):
        y = 24 + k * 24
        x0 = 60 - (46 * k * 24 / 144)
        b.append(path("M%s %s L%s %s" % (f(x0 + 4), f(y), f(360 - x0 - 4), f(y)), None, dark(roof, 0.75), 4))
        for j in range(10):
            xx = x0 + (360 - 2 * x0) * (j + 0.5 * (k % 2)) / 10
            b.append(line(xx, y - 24, xx, y, dark(roof, 0.8), 2.5, op=0.5))
    b.append(path("M60 24 L300 24", None, light(roof, 0.3), 10))
    b.append(path("M14 168 L346 168", None, dark(roof, 0.6), 8))
    b.append(rect(250, 0, 36, 50, "#b0563a" if not locked else "#8a7a70", "#5a2a1a", 5, rx=3))
    if staff and not locked:
        for k in range(3):
            b.append(circ(268 + k * 8, -2 - k * 0, 0, "#ffffff", None))
    # windows
    for wx in (90, 270):
        b.append(rect(wx - 34, 180, 68, 60, "#9fdcf0" if not locked else "#5a6470", trim, 6, rx=6))
        b.append(line(wx, 184, wx, 236, trim, 4))
        b.append(line(wx - 30, 210, wx + 30, 210, trim, 4))
        if not locked:
            b.append(path("M%d 188 l14 0 l-14 16 Z" % (wx - 28), "#ffffff", None, op=0.6))
            b.append(rect(wx - 40, 240, 80, 14, "#8a5a2b", "#4d3015", 4, rx=4))
            for k in range(4):
                b.append(circ(wx - 28 + k * 18, 238, 7, ["#ff6b6b", "#ffe14d", "#ff8fb5", "#ffffff"][k], "#9a2a2a", 2.5))
        else:
            b.append(path("M%d 182 L%d 236 M%d 182 L%d 236" % (wx - 36, wx + 36, wx + 36, wx - 36), None, "#a07a50", 12))
            b.append(path("M%d 182 L%d 236 M%d 182 L%d 236" % (wx - 36, wx + 36, wx + 36, wx - 36), None, "#c89a64", 7))
    # door
    door = "#b0703a" if staff else "#4a6aa8"
    if locked:
        door = "#7a6a5a"
    b.append(path("M148 300 L148 206 A32 32 0 0 1 212 206 L212 300 Z", door, dark(door, 0.5), 6))
    b.append(line(180, 180, 180, 298, dark(door, 0.7), 3, op=0.6))
    b.append(circ(200, 252, 5, "#ffd36b", "#9a6a10", 2.5))
    b.append(rect(136, 296, 88, 12, "#c8c2b8", "#8d8a80", 4, rx=4))
    # sign above the door with an icon
    b.append(rect(138, 138, 84, 40, "#fff8e6", trim, 5, rx=10))
    if staff:
        b.append(path("M164 148 L164 164 Q164 172 176 172 Q188 172 188 164 L188 148 Z", "#ff8a5a", "#8a3a1a", 3))
        b.append(path("M188 152 q10 0 8 8 q-2 6 -8 4", None, "#8a3a1a", 3))
        b.append(path("M170 144 q-4 -6 2 -10 M180 144 q-4 -6 2 -10", None, "#9aa0aa", 2.5))
    else:
        b.append(path("M160 158 q10 -12 22 0 q-10 12 -22 0 Z", "#ffb347", "#7a3210", 3))
        b.append(poly([(180, 158), (192, 150), (192, 166)], "#e05d1f", "#7a3210", 3))
        b.append(sparkle(200, 148, 6))
    if locked:
        b.append(path("M140 230 L220 270 M140 270 L220 230", None, "#a07a50", 14))
        b.append(path("M140 230 L220 270 M140 270 L220 230", None, "#c89a64", 9))
        b.append(path("M168 240 q0 -22 12 -22 q12 0 12 22", None, "#5a6470", 6))
        b.append(rect(162, 240, 36, 32, "#ffcc33", "#9a6a10", 4, rx=6))
        b.append(circ(180, 253, 4, "#5a3a10", None))
        b.append(rect(178, 254, 4, 10, "#5a3a10", None))
        b.append(path("M44 154 q20 4 26 24 M44 154 q8 16 2 30", None, "#ffffff", 2, op=0.6))
    return b


def gen_houses():
    save("World/StaffRoomHouse.svg", 360, 320, house("staff"))
    save("World/CollectionHouse.svg", 360, 320, house("collection"))
    save("World/CollectionHouseLocked.svg", 360, 320, house("locked"))


def room_shell(wallc, wallc2, floor, floor2, tiles=False):
    W, H = 1080, 1920
    b = [rect(0, 0, W, H, floor, None)]
    if tiles:
        for i in range(10):
            for j in range(18):
                if (i + j) % 2:
                    b.append(rect(i * 108, 300 + j * 108, 108, 108, floor2, None))
    else:
        for i in range(12):
            b.append(line(i * 90, 300, i * 90, H, dark(floor, 0.8), 4))
            for j in range(8):
                y = 300 + ((i * 97 + j * 263) % 1620)
                b.append(line(i * 90, y, i * 90 + 90, y, dark(floor, 0.82), 3))
            b.append(line(i * 90 + 20, 330, i * 90 + 20, H, light(floor, 0.15), 3, op=0.5))
    b.append(rect(0, 0, W, 300, wallc, None))
    for i in range(0, W, 60):
        b.append(rect(i, 0, 30, 300, wallc2, None, op=0.5))
    b.append(rect(0, 280, W, 34, "#8a5a2b", "#4d3015", 5))
    b.append(rect(0, 0, 34, H, "#b89a7a", "#5e4a38", 5))
    b.append(rect(W - 34, 0, 34, H, "#b89a7a", "#5e4a38", 5))
    b.append(rect(0, H - 30, W, 30, "#b89a7a", "#5e4a38", 5))
    # door mat at the bottom: the way out
    b.append(rect(440, H - 120, 200, 80, "#c0392b", "#7a1f16", 5, rx=16))
    b.append(rect(460, H - 104, 160, 48, None, "#ffd36b", 4, rx=10))
    return b


def spot(cx, cy, w, h, rx=30, op=0.45):
    return [rect(cx - w / 2, cy - h / 2, w, h, "#ffffff", None, rx=rx, op=op * 0.35),
            dashed_poly(round_rect_pts(cx - w / 2, cy - h / 2, w, h, rx), "#ffffff", 5, 18, 12, op=op)]


def window(x, y, w, h):
    b = [rect(x - 10, y - 10, w + 20, h + 20, "#8a5a2b", "#4d3015", 5, rx=10),
         rect(x, y, w, h, "#9fdcf0", "#4d3015", 4, rx=4)]
    b.append(ell(x + w * 0.3, y + h * 0.35, w * 0.16, h * 0.1, "#ffffff", None, op=0.9))
    b.append(ell(x + w * 0.42, y + h * 0.3, w * 0.12, h * 0.1, "#ffffff", None, op=0.9))
    b.append(path("M%s %s q%s %s %s 0 Z" % (f(x), f(y + h), f(w / 2), f(-h * 0.5), f(w)), "#6fc05a", None))
    b.append(line(x + w / 2, y, x + w / 2, y + h, "#4d3015", 5))
    b.append(line(x, y + h / 2, x + w, y + h / 2, "#4d3015", 5))
    b.append(path("M%s %s l%s 0 l%s %s Z" % (f(x - 16), f(y - 14), f(w + 32), f(-20), f(h * 0.9)), "#ff8fb5", "#a0406a", 4, op=0.9))
    return b


def gen_rooms():
    b = room_shell("#f6e2b8", "#f0d6a0", "#d9a066", "#c8905a")
    b += window(150, 60, 220, 180)
    b += window(710, 60, 220, 180)
    b.append(circ(540, 140, 58, "#ffffff", "#8a5a2b", 8))
    b.append(line(540, 140, 540, 102, "#333333", 6))
    b.append(line(540, 140, 568, 150, "#333333", 6))
    for k in range(12):
        a = math.radians(k * 30)
        b.append(circ(540 + math.cos(a) * 46, 140 + math.sin(a) * 46, 3, "#8a5a2b", None))
    b.append(ell(540, 960, 380, 520, "#e8b07a", "#b5763a", 6, op=0.55))
    b.append(dashed_ellipse(540, 960, 330, 470, "#fff0d2", 6, 30, 20, op=0.5))
    # no plots drawn under the rest places: an unbuilt place shows its own, a built one none
    b.append(path("M60 1840 l0 -120 l40 0 l0 120 Z", "#7fbf5a", "#3d7a2a", 4))
    b += bush(90, 1740, 0.7, "#5cbf4a", "#ff8fb5")
    save("World/StaffRoom.svg", 1080, 1920, b)
    # collection room: a small gallery
    b = room_shell("#dfe8f4", "#cfdbec", "#efe6d4", "#e2d6c0", tiles=True)
    for k, x in enumerate((120, 430, 740)):
        b.append(rect(x, 60, 220, 170, "#d9a441", "#8a5a10", 8, rx=6))
        b.append(rect(x + 18, 78, 184, 134, ["#9fdcf0", "#ffe0b0", "#c8f0d8"][k], "#8a5a10", 4))
        b.append(g(fish_shapes(FISH[["Koi", "TigerFish", "Osteoglossid"][k]], 0, 0), "translate(%d 104) scale(0.9)" % (x + 48)))
    xs = [540 + k * 190 for k in (-2, -1, 0, 1, 2)]
    for y in (560, 860):
        for x in xs:
            b.append(ell(x, y + 30, 74, 30, "#ffffff", None, op=0.12))
            b += spot(x, y, 150, 130, 24, 0.7)
    b.append(rect(80, 1120, 920, 8, "#c8b898", None, rx=4, op=0.7))
    for x in xs:
        b.append(ell(x, 1330, 78, 32, "#ffffff", None, op=0.12))
        b += spot(x, 1300, 160, 140, 70, 0.7)
    b.append(rect(200, 1480, 680, 240, "#7a3b8f", "#3f1a4c", 6, rx=40, op=0.35))
    b.append(rect(230, 1505, 620, 190, None, "#ffd36b", 5, rx=28, op=0.5))
    save("World/CollectionRoom.svg", 1080, 1920, b)


# ---------------------------------------------------------------- decor furniture

def glow(cx, cy, r, col="#fff3a0"):
    return [circ(cx, cy, r, col, None, op=0.18), circ(cx, cy, r * 0.65, col, None, op=0.25)]


def flower(x, y, col, r=7, centre="#ffe14d"):
    out = []
    for k in range(5):
        a = math.radians(k * 72 - 90)
        out.append(circ(x + math.cos(a) * r * 0.8, y + math.sin(a) * r * 0.8, r * 0.62, col, dark(col, 0.6), 2))
    out.append(circ(x, y, r * 0.45, centre, "#b8860b", 1.5))
    return out


def lamp_post(lv):
    W, H = 120, 260
    b = [shadow(60, 248, 40, 10)]
    pole = ["#8a5a2b", "#3a4450", "#2e3a46", "#b8860b"][lv - 1]
    po = dark(pole, 0.5)
    if lv == 1:
        b.append(rect(52, 70, 16, 178, pole, po, 4, rx=4))
        b.append(line(60, 76, 86, 76, po, 6))
        b.append(line(84, 76, 84, 92, "#555555", 3))
        b += glow(84, 112, 26)
        b.append(rect(72, 92, 24, 34, "#ffe58a", "#6a4a20", 4, rx=5))
        b.append(rect(70, 88, 28, 6, "#6a4a20", None, rx=2))
    else:
        b.append(rect(38, 226, 44, 22, pole, po, 4, rx=6))
        b.append(rect(52, 60, 16, 170, pole, po, 4, rx=5))
        heads = [(60, 44)] if lv == 2 else [(26, 62), (94, 62)] if lv == 3 else [(22, 70), (98, 70), (60, 34)]
        for hx, hy in heads:
            if hx != 60:
                b.append(path("M60 %d Q%d %d %d %d" % (hy + 26, hx, hy + 26, hx, hy + 14), None, po, 9))
                b.append(path("M60 %d Q%d %d %d %d" % (hy + 26, hx, hy + 26, hx, hy + 14), None, pole, 4))
            b += glow(hx, hy, 34 if lv < 4 else 40)
            b.append(path("M%d %d L%d %d L%d %d L%d %d Z" % (hx - 14, hy - 10, hx + 14, hy - 10, hx + 10, hy + 18, hx - 10, hy + 18),
                          "#fff3a0", po, 4))
            b.append(path("M%d %d L%d %d L%d %d Z" % (hx - 18, hy - 10, hx, hy - 26, hx + 18, hy - 10), pole, po, 4))
            b.append(rect(hx - 12, hy + 16, 24, 6, pole, po, 3, rx=2))
            if lv == 4:
                b.append(circ(hx, hy - 28, 4, "#ffd36b", "#9a6a10", 2))
        if lv >= 3:
            b.append(rect(48, 150, 24, 8, light(pole, 0.3), po, 3, rx=3))
        if lv == 4:
            b.append(path("M36 118 Q60 140 84 118 L80 104 L40 104 Z", "#8a5a2b", "#4d3015", 4))
            for k in range(5):
                b += flower(40 + k * 10, 104 - (k % 2) * 6, ["#ff6b6b", "#ff8fb5", "#ffe14d", "#ffffff", "#b48cff"][k], 6)
            b.append(sparkle(100, 24, 8))
    return W, H, b


def flower_bed(lv):
    W, H = 220, 160
    b = [shadow(110, 130, 100, 22)]
    cols = ["#ff6b6b", "#ffe14d", "#ff8fb5", "#ffffff", "#b48cff", "#ff9f1c"]
    if lv == 1:
        b.append(ell(110, 104, 86, 34, "#8a5a3a", "#4d3015", 5))
        spots = [(70, 96), (110, 90), (150, 98), (92, 112), (132, 112)]
    elif lv == 2:
        b.append(rect(20, 92, 180, 42, "#a0703a", "#5e3a18", 5, rx=8))
        b.append(rect(26, 70, 168, 46, "#7a4a2a", "#4d3015", 4, rx=10))
        spots = [(42, 84), (70, 78), (98, 86), (126, 78), (154, 86), (178, 80), (56, 98), (112, 100), (168, 100)]
    else:
        b.append(ell(110, 116, 102, 38, "#a8a8a0", "#5e5e58", 5))
        b.append(ell(110, 104, 94, 34, "#7a4a2a", "#4d3015", 4))
        for k in range(12):
            a = math.radians(k * 30)
            b += [ell(110 + math.cos(a) * 96, 112 + math.sin(a) * 36, 13, 8, "#c8c8c0", "#6e6e68", 3)]
        spots = [(50, 98), (74, 88), (98, 82), (122, 82), (146, 88), (170, 98), (64, 112), (92, 106), (128, 106), (156, 112), (110, 118)]
    for k, (x, y) in enumerate(spots):
        stem_h = 22 + (k % 3) * 6 + (8 if lv >= 3 else 0)
        b.append(line(x, y, x, y - stem_h, "#3d8b2f", 4))
        b.append(ell(x - 6, y - stem_h * 0.4, 7, 3.5, "#5cbf4a", "#2f6b25", 2))
        if lv >= 3 and k % 3 == 0:
            b.append(path("M%d %d q-8 -14 0 -22 q8 8 0 22 Z M%d %d q-9 -4 -10 -16 l10 10 l10 -10 q-1 12 -10 16" % (x, y - stem_h + 4, x, y - stem_h + 2),
                          cols[(k + lv) % 6], dark(cols[(k + lv) % 6], 0.6), 2.5))
        else:
            b += flower(x, y - stem_h, cols[(k + lv) % 6], 8 if lv < 3 else 9)
    if lv == 4:
        # sunflowers behind and a little fountain bird bath
        for x in (30, 190):
            b.append(line(x, 110, x, 34, "#3d8b2f", 6))
            for k in range(10):
                a = math.radians(k * 36)
                b.append(ell(x + math.cos(a) * 13, 30 + math.sin(a) * 13, 8, 5, "#ffd23f", "#b8860b", 2,
                             extra=' transform="rotate(%d %s %s)"' % (k * 36, f(x + math.cos(a) * 13), f(30 + math.sin(a) * 13))))
            b.append(circ(x, 30, 10, "#6a4020", "#3a2010", 2.5))
        for (x, y, c) in [(70, 26, "#ff8fb5"), (150, 20, "#6fc6e2")]:
            b.append(ell(x - 6, y, 7, 10, c, dark(c, 0.6), 2.5, extra=' transform="rotate(-25 %d %d)"' % (x - 6, y)))
            b.append(ell(x + 6, y, 7, 10, c, dark(c, 0.6), 2.5, extra=' transform="rotate(25 %d %d)"' % (x + 6, y)))
            b.append(line(x, y - 6, x, y + 8, "#333333", 2.5))
        b.append(sparkle(110, 30, 9))
    return W, H, b


def bench(lv):
    W, H = 240, 160
    b = [shadow(120, 138, 104, 18)]
    if lv == 1:
        b.append(rect(40, 108, 24, 30, "#8a5a2b", "#4d3015", 4, rx=5))
        b.append(rect(176, 108, 24, 30, "#8a5a2b", "#4d3015", 4, rx=5))
        b.append(rect(24, 84, 192, 36, "#a8743a", "#5e3a18", 5, rx=18))
        b.append(ell(30, 102, 12, 17, "#d9b07a", "#5e3a18", 4))
        for k in range(3):
            b.append(line(50 + k * 60, 94, 90 + k * 60, 96, "#7a4a20", 3, op=0.7))
        return W, H, b
    wood = "#c68a4a" if lv == 2 else "#3f8f6a" if lv == 3 else "#d9a441"
    frame = "#8a5a2b" if lv == 2 else "#2e3a46" if lv == 3 else "#5a3a1a"
    for x in (40, 200):
        b.append(rect(x - 7, 98, 14, 42, frame, dark(frame, 0.5), 4, rx=3))
    b.append(rect(24, 40, 192, 18, wood, dark(wood, 0.5), 4, rx=5))
    b.append(rect(24, 62, 192, 18, wood, dark(wood, 0.5), 4, rx=5))
    for x in (40, 200):
        b.append(rect(x - 7, 36, 14, 70, frame, dark(frame, 0.5), 4, rx=3))
    b.append(rect(18, 86, 204, 20, dark(wood, 0.8), dark(wood, 0.5), 4, rx=5))
    b.append(rect(18, 80, 204, 16, wood, dark(wood, 0.5), 4, rx=5))
    if lv >= 3:
        for x in (24, 216):
            b.append(path("M%d 100 q-12 -16 0 -30 q10 -4 12 6" % x if x < 100 else "M%d 100 q12 -16 0 -30 q-10 -4 -12 6" % x, None,
                          frame, 7))
    if lv == 4:
        b.append(rect(50, 66, 60, 22, "#e85a8c", "#8a1f4c", 4, rx=10))
        b.append(rect(126, 66, 60, 22, "#4fb3e0", "#1f6690", 4, rx=10))
        b.append(path("M214 136 L230 136 L234 106 L210 106 Z", "#c0603a", "#6a2a12", 4))
        for k in range(3):
            b += flower(214 + k * 8, 100 - (k % 2) * 8, ["#ffe14d", "#ff6b6b", "#ffffff"][k], 6)
        b.append(sparkle(30, 26, 8))
        b.append(sparkle(120, 22, 6))
    return W, H, b


def tea_table(lv):
    W, H = 220, 180
    b = [shadow(110, 160, 92, 16)]
    if lv == 1:
        b.append(rect(50, 80, 120, 76, "#c68a4a", "#5e3a18", 5, rx=4))
        b.append(line(54, 118, 166, 118, "#8a5a2b", 4))
        b.append(path("M50 80 L170 156 M170 80 L50 156", None, "#8a5a2b", 4, op=0.6))
        b.append(rect(48, 72, 124, 14, "#ddb07a", "#5e3a18", 4, rx=3))
        b.append(path("M98 58 L98 70 Q98 76 108 76 Q118 76 118 70 L118 58 Z", "#ffffff", "#8a8a8a", 3))
        return W, H, b
    top = "#c68a4a" if lv == 2 else "#fff8ee" if lv == 3 else "#ffffff"
    for x in (56, 164):
        b.append(rect(x - 6, 100, 12, 58, "#8a5a2b" if lv < 4 else "#d9a441", "#4d3015", 4, rx=3))
    b.append(ell(110, 104, 94, 22, dark(top, 0.85), dark(top, 0.5), 4))
    b.append(ell(110, 96, 94, 26, top, dark(top, 0.5), 5))
    if lv >= 3:
        cloth = "#ff8fb5" if lv == 3 else "#6fc6e2"
        b.append(path("M24 98 Q26 124 40 130 Q60 118 70 132 Q90 120 110 134 Q130 120 150 132 Q160 118 180 130 Q194 124 196 98 Z",
                      cloth, dark(cloth, 0.55), 4))
        b.append(ell(110, 94, 86, 22, "#ffffff", "#c8c0b8", 3))
    # teapot
    tp = "#4fb3e0" if lv == 2 else "#ffffff" if lv == 3 else "#ffd36b"
    b.append(path("M72 92 Q60 88 56 76", None, dark(tp, 0.5), 5))
    b.append(ell(88, 80, 22, 18, tp, dark(tp, 0.5), 4))
    b.append(path("M108 74 q10 0 8 12 q-2 6 -8 4", None, dark(tp, 0.5), 4))
    b.append(ell(88, 64, 10, 4, tp, dark(tp, 0.5), 3))
    b.append(circ(88, 60, 4, dark(tp, 0.7), None))
    b.append(path("M96 52 q-4 -8 2 -14 M104 52 q-4 -8 2 -14", None, "#ffffff", 3, op=0.8))
    cups = 1 if lv == 2 else 2 if lv == 3 else 3
    for k in range(cups):
        x = 130 + k * 22
        b.append(ell(x, 96, 12, 4, "#ffffff", "#8a8a8a", 2.5))
        b.append(path("M%d 84 L%d 92 Q%d 98 %d 98 Q%d 98 %d 92 L%d 84 Z" % (x - 8, x - 8, x - 8, x, x + 8, x + 8, x + 8),
                      "#ffffff" if lv < 4 else "#ffe7f0", "#8a8a8a", 2.5))
        b.append(ell(x, 84, 8, 2.5, "#a0602a", None))
    if lv >= 3:
        b.append(ell(158, 112, 16, 5, "#ffffff", "#8a8a8a", 2.5))
        b.append(path("M146 110 L146 100 Q158 94 170 100 L170 110 Z", "#ffe0b0", "#b8860b", 3))
        b.append(path("M146 100 Q158 92 170 100", None, "#ff8fb5", 5))
        b.append(circ(158, 94, 4, "#e8443a", None))
    if lv == 4:
        b.append(line(48, 90, 48, 52, "#b8860b", 3))
        for k, y in enumerate((56, 72, 88)):
            b.append(ell(48, y, 22 - k * -2 - 6, 5, "#ffffff", "#b8860b", 2.5))
            for j in range(3):
                b.append(circ(40 + j * 8, y - 4, 3.5, ["#ff8fb5", "#ffe14d", "#8fd36a"][(j + k) % 3], None))
        b.append(path("M176 88 L172 62 L184 62 L180 88 Z", "#9fdcf0", "#3a88aa", 3))
        b += flower(172, 54, "#ff6b6b", 6) + flower(186, 50, "#ffffff", 6)
        b.append(sparkle(200, 30, 8))
    return W, H, b


def bookshelf(lv):
    W, H = 200, 260
    b = [shadow(100, 248, 86, 12)]
    wood = ["#c68a4a", "#a8743a", "#8a5a2b", "#6a3a20"][lv - 1]
    o = dark(wood, 0.5)
    bookc = ["#e8443a", "#4f8fd0", "#ffd23f", "#6cc46a", "#a06ad8", "#ff9a3c", "#2fb3a0"]
    rnd = random.Random(lv)
    if lv == 1:
        shelves = [(150,), (200,)]
        b.append(rect(30, 140, 12, 104, wood, o, 4))
        b.append(rect(158, 140, 12, 104, wood, o, 4))
        rows = [150, 200, 240]
        for y in rows:
            b.append(rect(24, y, 152, 10, wood, o, 4, rx=3))
        fill = [(rows[0], 5), (rows[1], 3)]
        left, right = 44, 156
    else:
        top = {2: 110, 3: 30, 4: 24}[lv]
        b.append(rect(20, top, 160, 246 - top, wood, o, 5, rx=6))
        b.append(rect(30, top + 10, 140, 226 - top, dark(wood, 0.7), None, rx=3))
        n = {2: 2, 3: 4, 4: 4}[lv]
        rows = [top + 10 + (226 - top) * (k + 1) / n for k in range(n)]
        for y in rows:
            b.append(rect(26, y - 6, 148, 10, light(wood, 0.15), o, 3, rx=2))
        fill = [(y - 6, 8 if lv < 4 else 7) for y in rows]
        left, right = 34, 166
        if lv == 4:
            b.append(path("M14 %d L100 %d L186 %d L186 %d L14 %d Z" % (top + 8, top - 16, top + 8, top + 14, top + 14), wood, o, 5))
            b.append(rect(14, top + 8, 172, 8, "#ffd36b", "#9a6a10", 3, rx=3))
            b.append(circ(100, top - 4, 8, "#ffd36b", "#9a6a10", 3))
    prev = None
    for bi, (y, cnt) in enumerate(fill):
        top_y = rows[bi - 1] + 6 if (bi > 0 and lv > 1) else (y - 40)
        x = left
        for k in range(cnt):
            w = rnd.choice([10, 12, 14, 16])
            hgt = min(y - top_y - 4, rnd.choice([30, 34, 38, 42]))
            if x + w > right:
                break
            c = bookc[rnd.randrange(len(bookc))]
            if lv == 4 and bi == 1 and k == cnt - 1:
                break
            b.append(rect(x, y - hgt, w, hgt, c, dark(c, 0.55), 3, rx=2))
            b.append(line(x + 2, y - hgt + 6, x + w - 2, y - hgt + 6, "#ffffff", 2, op=0.6))
            x += w + 1
        if lv >= 3 and bi == 0:
            b.append(circ(right - 16, y - 16, 14, "#4f8fd0", "#234a78", 3))
            b.append(path("M%d %d q6 -6 12 0 q-4 8 -12 0" % (right - 24, y - 18), "#6cc46a", None))
            b.append(line(right - 16, y, right - 16, y - 2, "#8a8a8a", 4))
        if lv >= 3 and bi == 2:
            b.append(path("M%d %d L%d %d L%d %d L%d %d Z" % (right - 34, y, right - 30, y - 18, right - 10, y - 18, right - 6, y),
                          "#c0603a", "#6a2a12", 3))
            for k in range(4):
                b.append(ell(right - 20 + (k - 1.5) * 7, y - 26 - (k % 2) * 6, 5, 9, "#5cbf4a", "#2f6b25", 2))
    if lv == 4:
        b.append(rect(60, 150, 40, 24, "#ffd36b", "#9a6a10", 3, rx=3))
        b.append(sparkle(36, 20, 8))
        b.append(sparkle(170, 40, 6))
    return W, H, b


def aquarium(lv):
    W, H = 260, 220
    b = [shadow(130, 206, 110, 14)]
    if lv == 1:
        b.append(rect(100, 150, 60, 56, "#c68a4a", "#5e3a18", 4, rx=4))
        b.append(circ(130, 110, 48, "#bfe8f5", "#5a8aa0", 5, fop=0.8))
        b.append(path("M86 100 Q130 90 174 100 A48 48 0 0 1 86 100 Z", "#6fc6e2", None, op=0.7))
        b.append(ell(130, 64, 26, 6, None, "#5a8aa0", 4))
        b.append(g(fish_shapes(FISH["Koi"], 0, 0), "translate(108 104) scale(0.34)"))
        b.append(path("M96 94 a40 40 0 0 1 20 -26", None, "#ffffff", 4, op=0.7))
        return W, H, b
    x0 = {2: 50, 3: 24, 4: 14}[lv]
    x1 = W - x0
    ty = {2: 80, 3: 50, 4: 40}[lv]
    cab = "#8a5a2b" if lv < 4 else "#3a2a4a"
    b.append(rect(x0 + 4, 166, x1 - x0 - 8, 40, cab, dark(cab, 0.5), 5, rx=5))
    if lv == 4:
        b.append(rect(x0 + 4, 166, x1 - x0 - 8, 8, "#ffd36b", "#9a6a10", 3))
        for x in (x0 + 40, x1 - 40):
            b.append(circ(x, 188, 4, "#ffd36b", "#9a6a10", 2))
    b.append(rect(x0, ty, x1 - x0, 170 - ty, "#6fc6e2", "#3a6a80", 6, rx=6, fop=0.9))
    b.append(rect(x0 + 4, ty + 4, x1 - x0 - 8, 14, "#bfe8f5", None, op=0.6))
    b.append(path("M%d %d Q%d %d %d %d L%d %d L%d %d Z" % (x0 + 3, 160, (x0 + x1) / 2, 144, x1 - 3, 158, x1 - 3, 167, x0 + 3, 167),
                  "#e8d29a", None))
    rnd = random.Random(lv)
    nplants = {2: 2, 3: 4, 4: 6}[lv]
    for k in range(nplants):
        x = x0 + 18 + k * (x1 - x0 - 36) / max(1, nplants - 1)
        hgt = rnd.uniform(40, 90 if lv > 2 else 60)
        b.append(path("M%s 162 q-12 %s 4 %s q10 %s -2 %s" % (f(x), f(-hgt * 0.3), f(-hgt * 0.6), f(-hgt * 0.2), f(-hgt * 0.4)), None,
                      "#3d8b2f", 6))
    if lv >= 3:
        b.append(path("M%d 162 l6 -30 l8 14 l8 -22 l6 38 Z" % (x1 - 70), "#ff7a6a", "#9a2a2a", 3))
        b += stone(x0 + 60, 156, 12, "#a8a0a0")
    if lv == 4:
        b.append(path("M%d 162 q0 -20 -8 -30 M%d 150 q10 -14 6 -28 M%d 150 q-10 -10 -18 -10" % (x0 + 110, x0 + 110, x0 + 110), None, "#ff8fb5", 6))
        b.append(rect(x0 - 4, ty - 14, x1 - x0 + 8, 16, "#3a2a4a", "#1a1020", 4, rx=4))
        for k in range(6):
            b.append(circ(x0 + 20 + k * (x1 - x0 - 40) / 5, ty - 6, 3, "#fff3a0", None))
    fish = {2: ["Crucian"], 3: ["Koi", "Perch", "Trout"], 4: ["Koi", "TigerFish", "Osteoglossid", "Bass"]}[lv]
    for k, name in enumerate(fish):
        fx = x0 + 20 + (k * 57) % (x1 - x0 - 60)
        fy = ty + 20 + (k * 37) % max(20, 100 - (ty - 40))
        sc = 0.42 if lv < 4 else 0.45
        tr = "translate(%s %s) scale(%s)" % (f(fx), f(fy), f2(sc))
        if k % 2:
            tr = "translate(%s %s) scale(-%s %s)" % (f(fx + 140 * sc), f(fy), f2(sc), f2(sc))
        b.append(g(fish_shapes(FISH[name], 0, 0), tr))
    for k in range(3 + lv):
        b.append(circ(x1 - 30 + (k % 2) * 6, ty + 30 + k * 16, 3 + k % 3, "#ffffff", "#5a8aa0", 1.5, fop=0.6))
    b.append(path("M%d %d l20 0 l-40 60 l-20 0 Z" % (x0 + 30, ty + 8), "#ffffff", None, op=0.3))
    if lv == 4:
        b.append(sparkle(x1 - 6, ty - 18, 9))
    return W, H, b


def display_lamp(lv):
    W, H = 140, 240
    b = [shadow(70, 228, 44, 10)]
    metal = ["#7a7a7a", "#3a4450", "#b8863a", "#d9a441"][lv - 1]
    o = dark(metal, 0.5)
    if lv == 1:
        b.append(rect(54, 214, 32, 14, metal, o, 4, rx=4))
        b.append(line(70, 214, 70, 80, o, 8))
        b.append(line(70, 214, 70, 80, metal, 4))
        b += glow(70, 66, 30)
        b.append(circ(70, 64, 14, "#fff3a0", "#b8a040", 4))
        b.append(rect(64, 74, 12, 10, "#9a9a9a", "#5a5a5a", 3))
        return W, H, b
    b.append(ell(70, 222, 40, 10, metal, o, 4))
    b.append(line(70, 220, 70, 70, o, 10))
    b.append(line(70, 220, 70, 70, metal, 5))
    if lv == 2:
        b.append(path("M70 74 L104 52", None, o, 8))
        b.append(path("M96 36 L124 52 L112 74 L84 58 Z", metal, o, 5))
        b.append(path("M112 74 L84 58 L60 130 Z", "#fff3a0", None, op=0.35))
        return W, H, b
    # shade lamp (3) or chandelier (4)
    if lv == 3:
        b += glow(70, 70, 44)
        b.append(path("M40 80 L52 30 L88 30 L100 80 Z", "#fff0c8", "#8a6a30", 5))
        b.append(path("M40 80 L100 80", None, metal, 6))
        for k in range(3):
            b.append(line(46 + k * 24, 80, 46 + k * 24, 92, metal, 3))
            b.append(circ(46 + k * 24, 94, 3, "#ffd36b", None))
        b.append(ell(70, 150, 14, 5, metal, o, 3))
        return W, H, b
    b += glow(70, 70, 62, "#fff6c2")
    b.append(path("M20 70 Q70 100 120 70", None, o, 7))
    b.append(path("M20 70 Q70 100 120 70", None, metal, 3))
    for x, y in [(20, 70), (45, 82), (70, 86), (95, 82), (120, 70), (70, 40)]:
        b.append(line(x, y, x, y - 14, metal, 4))
        b.append(path("M%d %d q-6 -8 0 -18 q6 10 0 18 Z" % (x, y - 14), "#ffe14d", "#c07a10", 2.5))
        b.append(poly([(x, y + 2), (x + 5, y + 10), (x, y + 18), (x - 5, y + 10)], "#e6f8ff", "#6fb8d8", 2))
    b.append(path("M70 40 L70 86", None, metal, 5))
    b.append(sparkle(26, 30, 8))
    b.append(sparkle(118, 26, 7))
    b.append(sparkle(70, 120, 5))
    return W, H, b


DECOR = [("LampPost", lamp_post), ("FlowerBed", flower_bed), ("Bench", bench), ("TeaTable", tea_table), ("Bookshelf", bookshelf),
         ("Aquarium", aquarium), ("DisplayLamp", display_lamp)]


def gen_decor():
    for name, fn in DECOR:
        for lv in range(1, 5):
            W, H, b = fn(lv)
            save("Decor/%s%d.svg" % (name, lv), W, H, b)
        W, H, b = fn(1)
        lock = [ell(W / 2, H - 14, W * 0.42, 14, "#ffffff", None, op=0.2),
                dashed_ellipse(W / 2, H - 14, W * 0.42, 14, "#ffffff", 4, op=0.7),
                g(b[1:], op=0.3)]
        save("Decor/%sLocked.svg" % name, W, H, lock)



# ---------------------------------------------------------------- collection items

def item_base(b, w=120):
    """A soft shadow under an item standing on its place."""
    return [shadow(80, 142, w / 2, 10, 0.2)] + b


def food_mochi():
    b = []
    for k, (x, y, c) in enumerate([(56, 112, "#ffc8dc"), (104, 112, "#d8f0c0"), (80, 76, "#fff6ec")]):
        b.append(ell(x, y, 30, 24, c, True, 4))
        b.append(shine(x - 16, y - 16, 16, 6, 0.6))
    b.append(rect(24, 128, 112, 10, "#c8a060", True, 3, rx=5))
    return item_base(b)


def food_croissant():
    b = []
    pts = [(20, 110), (40, 74), (80, 58), (120, 74), (140, 110), (118, 104), (80, 96), (42, 104)]
    b.append(path(smooth(pts), "#e8a548", True, 4))
    for x in (52, 80, 108):
        b.append(path("M%d %d q6 -18 0 -34" % (x - (x - 80) * 0.2, 100), None, "#a0621c", 4))
    b.append(shine(56, 70, 40, 7, 0.45))
    return item_base(b)


def food_macaron():
    b = []
    for k, (y, c) in enumerate([(112, "#b48cff"), (82, "#ff8fb5"), (52, "#8fe0b0")]):
        b.append(ell(80, y + 8, 44, 16, c, True, 4))
        b.append(rect(40, y - 2, 80, 10, "#fff6ec", "#c8b090", 3, rx=5))
        b.append(ell(80, y - 8, 44, 16, c, True, 4))
        b.append(shine(56, y - 18, 26, 6, 0.55))
    return item_base(b)


def food_pretzel():
    d = ("M80 128 C40 128 18 96 30 66 C42 36 78 40 80 70 C82 40 118 36 130 66 C142 96 120 128 80 128 Z "
         "M80 70 C74 96 52 110 42 92 M80 70 C86 96 108 110 118 92")
    b = [path(d, None, "#8a4a18", 22), path(d, None, "#c8782c", 14)]
    for (x, y) in [(44, 60), (110, 58), (70, 116), (98, 118), (132, 86), (30, 90)]:
        b.append(rect(x, y, 6, 4, "#ffffff", None, rx=2, op=0.9))
    return item_base(b)


def food_sushi():
    b = [rect(20, 118, 120, 16, "#6a8a3a", True, 4, rx=6)]
    for x, c in ((48, "#ff7a5a"), (112, "#ffb86b")):
        b.append(rect(x - 26, 84, 52, 36, "#ffffff", "#c8c0b0", 4, rx=16))
        b.append(path("M%d 96 q26 -26 56 -6 q-4 14 -56 6 Z" % (x - 28), c, True, 4))
        b.append(line(x - 16, 90, x + 14, 84, light(c, 0.5), 4))
    b.append(rect(70, 84, 20, 38, "#2a3a2a", True, 3, rx=4))
    return item_base(b)


def food_gelato():
    b = [poly([(52, 78), (108, 78), (80, 146)], "#e8b070", True, 4)]
    for k in range(4):
        b.append(line(58 + k * 12, 82, 80 + k * 4, 138, "#b07a3a", 3))
    b.append(circ(64, 66, 24, "#ff9fc0", True, 4))
    b.append(circ(98, 66, 24, "#a8e0ff", True, 4))
    b.append(circ(80, 40, 24, "#fff0b0", True, 4))
    b.append(circ(80, 16, 8, "#e8443a", True, 3))
    b.append(shine(66, 30, 16, 6, 0.6))
    return item_base(b)


def food_baklava():
    b = [ell(80, 124, 62, 16, "#f2f2f2", "#9aa0a8", 4)]
    for (x, y) in [(50, 100), (80, 100), (110, 100), (65, 76), (95, 76)]:
        b.append(poly([(x - 16, y + 14), (x, y - 10), (x + 16, y + 14)], "#e0a040", True, 4))
        b.append(line(x - 10, y + 8, x + 10, y + 8, "#b07020", 3))
        b.append(circ(x, y + 2, 4, "#7ac04a", None))
    return item_base(b)


def food_dumplings():
    b = [ell(80, 122, 64, 20, "#c89858", True, 4), ell(80, 116, 56, 14, "#e8c890", True, 3)]
    for (x, y) in [(54, 98), (106, 98), (80, 80)]:
        b.append(path("M%d %d q24 -40 48 0 Z" % (x - 24, y + 12), "#fff6e8", True, 4))
        for k in range(4):
            b.append(line(x - 12 + k * 8, y - 6 + abs(k - 1.5) * 3, x - 10 + k * 8, y + 2, "#c8b090", 2.5))
    b += [path("M50 60 q-8 -12 0 -24 M80 50 q-8 -12 0 -24 M110 60 q-8 -12 0 -24", None, "#ffffff", 4, op=0.7)]
    return item_base(b)


def food_honeycake():
    b = [ell(80, 130, 60, 12, "#f2f2f2", "#9aa0a8", 4)]
    for k, y in enumerate((108, 84, 60)):
        w = 54 - k * 10
        b.append(rect(80 - w, y - 10, w * 2, 26, "#e8a548" if k % 2 == 0 else "#fff0c8", True, 4, rx=8))
    b.append(path("M46 54 q6 14 12 0 q6 16 12 0 q6 14 12 0 q6 16 12 0 q6 14 12 0 l0 -8 l-60 0 Z", "#ffc93c", True, 3))
    b.append(poly(star(80, 34, 14, 6), "#ffe14d", True, 3))
    return item_base(b)


def mem_snowglobe():
    defs = []
    b = [rect(36, 110, 88, 28, "#8a5a2b", True, 4, rx=8), rect(44, 104, 72, 12, "#d9a441", True, 3, rx=4)]
    b.append(circ(80, 66, 46, "#bfe8ff", "#5a8ab0", 4, op=0.95))
    b.append(path("M44 86 q36 -14 72 0 l-4 14 l-64 0 Z", "#ffffff", "#9ab0c8", 3))
    b.append(poly([(66, 90), (80, 50), (94, 90)], "#3d8b2f", True, 3))
    for (x, y) in [(56, 48), (100, 40), (70, 34), (108, 64), (50, 70), (90, 28)]:
        b.append(circ(x, y, 3.5, "#ffffff", None))
    b.append(shine(54, 30, 22, 8, 0.7))
    return item_base(b)


def mem_paperfan():
    b = []
    cols = ["#e8443a", "#ffffff"]
    for k in range(9):
        a0 = math.radians(200 + k * 15)
        a1 = math.radians(200 + (k + 1) * 15)
        b.append(poly([(80, 124), (80 + math.cos(a0) * 70, 124 + math.sin(a0) * 70),
                       (80 + math.cos(a1) * 70, 124 + math.sin(a1) * 70)], cols[k % 2], "#8a2a20", 3))
    b.append(path("M30 98 q50 -50 100 0", None, "#8a2a20", 3))
    b.append(circ(80, 124, 8, "#d9a441", True, 3))
    b.append(circ(56, 82, 10, "#ffb0c0", None, op=0.8))
    return item_base(b)


def mem_matryoshka():
    b = []
    for x, s, c in ((112, 0.55, "#3d7ad8"), (86, 0.75, "#2fb36a"), (48, 1.0, "#e8443a")):
        cy = 140 - 62 * s
        b.append(ell(x, cy + 8 * s, 30 * s, 50 * s, c, True, 4))
        b.append(circ(x, cy - 34 * s, 24 * s, c, True, 4))
        b.append(circ(x, cy - 32 * s, 15 * s, "#ffe0c8", True, 3))
        b.append(circ(x - 5 * s, cy - 33 * s, 2.2 * s + 0.5, "#333333", None))
        b.append(circ(x + 5 * s, cy - 33 * s, 2.2 * s + 0.5, "#333333", None))
        b.append(circ(x - 8 * s, cy - 27 * s, 3 * s, "#ff8fa0", None, op=0.8))
        b.append(circ(x + 8 * s, cy - 27 * s, 3 * s, "#ff8fa0", None, op=0.8))
        b += flower(x, cy + 16 * s, "#ffe14d", 9 * s)
    return item_base(b, 130)


def mem_luckycat():
    b = [ell(80, 110, 44, 32, "#ffffff", "#8a8078", 4), circ(80, 64, 36, "#ffffff", "#8a8078", 4)]
    b.append(poly([(50, 46), (54, 20), (72, 36)], "#ffffff", "#8a8078", 4))
    b.append(poly([(110, 46), (106, 20), (88, 36)], "#ffffff", "#8a8078", 4))
    b.append(poly([(55, 40), (57, 27), (67, 36)], "#ff9fb0", None))
    b.append(poly([(105, 40), (103, 27), (93, 36)], "#ff9fb0", None))
    b.append(ell(120, 40, 12, 20, "#ffffff", "#8a8078", 4))
    b.append(path("M66 64 q4 -6 8 0 M86 64 q4 -6 8 0", None, "#333333", 3.5))
    b.append(circ(80, 74, 3, "#ff6f8a", None))
    b.append(rect(54, 88, 52, 10, "#e8443a", True, 3, rx=5))
    b.append(circ(80, 102, 9, "#ffd23f", True, 3))
    b.append(ell(80, 122, 20, 12, "#ffd23f", True, 3))
    return item_base(b)


def mem_compass():
    b = [circ(80, 82, 54, "#d9a441", True, 5), circ(80, 82, 44, "#fff6e0", "#8a5a10", 3)]
    b.append(circ(80, 24, 9, None, "#8a5a10", 5))
    for k in range(8):
        a = math.radians(k * 45)
        r0 = 34 if k % 2 else 30
        b.append(line(80 + math.cos(a) * r0, 82 + math.sin(a) * r0, 80 + math.cos(a) * 40, 82 + math.sin(a) * 40, "#8a5a10", 3))
    b.append(poly([(80, 46), (90, 82), (70, 82)], "#e8443a", "#8a2a20", 3))
    b.append(poly([(80, 118), (90, 82), (70, 82)], "#5a6a8a", "#2a3a5a", 3))
    b.append(circ(80, 82, 5, "#8a5a10", None))
    b.append(shine(52, 52, 20, 7, 0.5))
    return item_base(b)


def mem_lantern():
    b = [line(80, 8, 80, 26, "#5e3a18", 4), rect(60, 22, 40, 10, "#5e3a18", True, 3, rx=3)]
    b.append(ell(80, 80, 48, 52, "#e8443a", True, 4))
    for dx in (-30, -12, 12, 30):
        b.append(path("M%d 32 q%d 48 0 96" % (80 + dx * 0.3, dx), None, "#a02a20", 3))
    b.append(ell(80, 80, 22, 36, "#ffb84d", None, op=0.6))
    b.append(rect(60, 126, 40, 10, "#5e3a18", True, 3, rx=3))
    for x in (70, 80, 90):
        b.append(line(x, 136, x, 152, "#ffd23f", 3))
    return item_base(b, 80)


def mem_seashell():
    b = []
    for k in range(7):
        a = math.radians(200 + k * 23.3)
        b.append(path("M80 128 L%s %s" % (f(80 + math.cos(a) * 60), f(116 + math.sin(a) * 66)), None, "#d08a6a", 3))
    b.insert(0, path("M20 110 C24 40 136 40 140 110 Q110 124 80 130 Q50 124 20 110 Z", "#ffc8b0", True, 4))
    b.append(path("M66 128 q14 10 28 0 l-4 12 l-20 0 Z", "#ffb090", True, 3))
    b.append(shine(50, 62, 30, 7, 0.55))
    return item_base(b)


def mem_postcard():
    b = [rect(18, 40, 124, 88, "#fff6e4", "#8a7a60", 4, rx=6, extra=' transform="rotate(-6 80 84)"')]
    gb = [rect(28, 52, 64, 62, "#9fdcf0", None, rx=4), path("M28 114 l20 -30 l16 18 l12 -14 l16 26 Z", "#6fc05a", None),
          circ(78, 66, 8, "#ffd23f", None), rect(104, 52, 26, 30, "#e8443a", "#8a2a20", 2.5, rx=2),
          line(102, 94, 132, 94, "#a09080", 3), line(102, 106, 132, 106, "#a09080", 3)]
    b.append(g(gb, "rotate(-6 80 84)"))
    return item_base(b)


def mem_boomerang():
    d = "M24 120 Q40 40 100 28 Q124 24 130 38 Q90 52 66 118 Q58 136 40 134 Q22 132 24 120 Z"
    b = [path(d, "#d9803a", True, 4)]
    for (x, y) in [(48, 110), (60, 84), (78, 60), (104, 40)]:
        b.append(circ(x, y, 5, "#fff0c8", None))
        b.append(circ(x + 8, y + 6, 3, "#5e3a18", None))
    return item_base(b)


def mem_teapot():
    b = [path("M110 74 q34 -6 28 -30 l-8 4 q0 16 -24 16", "#4fa89a", True, 4)]
    b.append(path("M46 70 q-30 0 -24 30 q4 18 26 14", None, "#2f6b60", 8))
    b.append(ell(80, 94, 46, 40, "#4fa89a", True, 4))
    b.append(ell(80, 58, 26, 8, "#6fc6b6", True, 3))
    b.append(circ(80, 46, 7, "#d9a441", True, 3))
    b += flower(70, 96, "#ffffff", 9) + flower(96, 86, "#ffe14d", 7)
    b.append(ell(80, 132, 34, 6, "#2f6b60", None, op=0.6))
    b.append(shine(50, 72, 18, 7, 0.55))
    return item_base(b)


def mem_windmill():
    b = [poly([(62, 140), (70, 60), (90, 60), (98, 140)], "#f2e6c8", True, 4)]
    b.append(poly([(64, 62), (80, 40), (96, 62)], "#c0392b", True, 4))
    b.append(rect(74, 116, 12, 24, "#8a5a2b", True, 3, rx=3))
    for k in range(4):
        a = math.radians(45 + k * 90)
        cx, cy = 80 + math.cos(a) * 30, 56 + math.sin(a) * 30
        b.append(line(80, 56, 80 + math.cos(a) * 56, 56 + math.sin(a) * 56, "#6a4020", 4))
        b.append(rect(cx - 9, cy - 20, 18, 40, "#ffffff", "#8a7a60", 3, extra=' transform="rotate(%d %s %s)"' % (k * 90 - 45, f(cx), f(cy))))
    b.append(circ(80, 56, 6, "#6a4020", None))
    return item_base(b)


def mem_tower():
    b = [poly([(40, 140), (76, 20), (84, 20), (120, 140), (104, 140), (80, 76), (56, 140)], "#b07a3a", True, 4)]
    b.append(rect(52, 96, 56, 10, "#d9a441", True, 3, rx=2))
    b.append(rect(64, 62, 32, 8, "#d9a441", True, 3, rx=2))
    b.append(path("M60 140 q20 -30 40 0", None, "#8a5a10", 4))
    for y in range(32, 136, 14):
        w = (y - 20) * 0.33
        b.append(line(80 - w, y, 80 + w, y + 10, "#8a5a10", 1.8, op=0.8))
    b.append(circ(80, 16, 4, "#e8443a", None))
    return item_base(b)


def mem_musicbox():
    b = [rect(28, 84, 104, 52, "#a0522d", True, 4, rx=6), rect(28, 70, 104, 20, "#c0703a", True, 4, rx=6)]
    b.append(rect(36, 96, 88, 30, "#d9a441", True, 3, rx=4))
    for k in range(5):
        b.append(circ(48 + k * 16, 111, 4, "#8a5a10", None))
    b.append(line(80, 70, 80, 44, "#d9a441", 4))
    b.append(circ(80, 30, 12, "#ffd9e6", True, 3))
    b.append(path("M64 46 q16 -10 32 0 l-6 6 q-10 -6 -20 0 Z", "#ff8fb5", True, 3))
    b.append(path("M112 30 l0 -18 l12 -4 l0 16", None, "#5a4a8a", 3.5))
    b.append(circ(110, 32, 5, "#5a4a8a", None))
    b.append(circ(122, 28, 5, "#5a4a8a", None))
    return item_base(b)


COLLECTION_ITEMS = [
    ("Mochi", food_mochi), ("Snowglobe", mem_snowglobe), ("Croissant", food_croissant),
    ("PaperFan", mem_paperfan), ("Matryoshka", mem_matryoshka), ("Macaron", food_macaron),
    ("LuckyCat", mem_luckycat), ("Pretzel", food_pretzel), ("Compass", mem_compass),
    ("Sushi", food_sushi), ("Lantern", mem_lantern), ("Seashell", mem_seashell),
    ("Postcard", mem_postcard), ("Gelato", food_gelato), ("Boomerang", mem_boomerang),
    ("Teapot", mem_teapot), ("Baklava", food_baklava), ("Windmill", mem_windmill),
    ("Dumplings", food_dumplings), ("Tower", mem_tower), ("Honeycake", food_honeycake),
    ("MusicBox", mem_musicbox),
]



def padlock(cx, cy, s=1.0, col="#d9a441"):
    return [path("M%s %s v-%s a%s %s 0 0 1 %s 0 v%s" % (f(cx - 14 * s), f(cy), f(10 * s), f(14 * s), f(14 * s), f(28 * s), f(10 * s)),
                 None, "#7a7a80", 7 * s),
            rect(cx - 22 * s, cy - 2 * s, 44 * s, 36 * s, col, True, 4, rx=7 * s),
            circ(cx, cy + 12 * s, 5 * s, dark(col, 0.45), None),
            rect(cx - 2.5 * s, cy + 14 * s, 5 * s, 10 * s, dark(col, 0.45), None, rx=2)]


def gen_collection_room_parts():
    # a place not bought yet: a pale plate with a lock and a tag for its price
    b = [rect(10, 10, 110, 110, "#ffffff", None, rx=18, op=0.25),
         dashed_poly(round_rect_pts(10, 10, 110, 110, 18), "#ffffff", 4, 14, 9, op=0.85)]
    b += padlock(65, 46, 1.0)
    b.append(rect(14, 90, 102, 30, "#fff6dc", "#b08a50", 3, rx=12))
    save("Collection/Lock.svg", 130, 130, b)
    # an empty place: the badge in its corner asks for an item
    b = [circ(104, 104, 18, "#6cc46a", "#2f7a2a", 4), rect(101, 93, 6, 22, "#ffffff", None, rx=3),
         rect(93, 101, 22, 6, "#ffffff", None, rx=3)]
    save("Collection/Add.svg", 130, 130, b)
    # the empty item pictures: the shape of what belongs there
    save("Collection/NullFood.svg", 160, 160, [
        ell(80, 110, 62, 22, "#ffffff", None, op=0.35), ell(80, 106, 44, 14, "#ffffff", None, op=0.3),
        path("M34 100 q46 -80 92 0 Z", "#ffffff", None, op=0.28), circ(80, 44, 8, "#ffffff", None, op=0.35)])
    save("Collection/NullMemento.svg", 160, 160, [
        rect(44, 116, 72, 22, "#ffffff", None, rx=6, op=0.35),
        path("M58 116 q-22 -40 8 -70 l28 0 q30 30 8 70 Z", "#ffffff", None, op=0.28),
        rect(62, 34, 36, 14, "#ffffff", None, rx=5, op=0.35)])
    # a bought food place: a plate on a doily
    b = [ell(65, 98, 60, 22, "#fff6e8", "#c8a878", 3)]
    for k in range(16):
        a = math.radians(k * 22.5)
        b.append(circ(65 + math.cos(a) * 56, 98 + math.sin(a) * 19, 5, "#fff6e8", "#c8a878", 2))
    b += [ell(65, 96, 48, 16, "#ffffff", "#9aa0a8", 4), ell(65, 94, 34, 10, "#f2f4f6", None)]
    save("Collection/FoodFrame.svg", 130, 130, b)
    # a bought memento place: a lit niche with a pedestal
    defs = []
    back = lingrad([(0, "#fff3c8"), (100, "#e8d2a0")], defs)
    b = [rect(6, 6, 118, 138, "#8a5a2b", "#4d3015", 5, rx=10), rect(16, 16, 98, 118, back, "#6a4420", 3, rx=6),
         ell(65, 22, 40, 10, "#ffffff", None, op=0.5),
         rect(30, 118, 70, 16, "#d9a441", "#8a5a10", 3, rx=4), rect(24, 128, 82, 10, "#b07a2a", "#6a4a10", 3, rx=3)]
    save("Collection/MementoFrame.svg", 130, 150, b, defs)
    # the lock board of the room: an easel sign with a padlock and a ribbon
    W, H = 520, 360
    b = [shadow(260, 340, 200, 16, 0.22),
         line(120, 330, 170, 70, "#6a4020", 14), line(400, 330, 350, 70, "#6a4020", 14), line(260, 340, 260, 90, "#5a3418", 10),
         rect(60, 50, 400, 230, "#c8884a", "#5e3a18", 8, rx=22), rect(82, 70, 356, 190, "#e8b878", "#8a5a2b", 5, rx=14)]
    for k in range(5):
        b.append(line(92, 100 + k * 34, 428, 100 + k * 34, "#d9a060", 3, op=0.7))
    b += padlock(260, 140, 2.2, "#ffd23f")
    b.append(path("M60 80 L150 50 L150 110 Z", "#e8443a", "#8a2a20", 4))
    b.append(path("M460 80 L370 50 L370 110 Z", "#e8443a", "#8a2a20", 4))
    b.append(sparkle(180, 110, 12))
    b.append(sparkle(350, 230, 10))
    save("Collection/Board.svg", W, H, b)
    # the bought room's dressing: a rug, a velvet rope and two potted plants
    W, H = 980, 420
    b = [ell(490, 250, 400, 130, "#7a3b8f", "#3f1a4c", 6), ell(490, 250, 360, 110, None, "#ffd36b", 6),
         ell(490, 250, 300, 86, "#9a4fb0", None, op=0.7)]
    for k in range(10):
        a = math.radians(k * 36)
        b += flower(490 + math.cos(a) * 200, 250 + math.sin(a) * 58, "#ffd36b", 9, "#ff8fb5")
    b.append(poly(star(490, 250, 46, 20), "#ffd36b", "#a0701a", 4))
    for x in (110, 870):
        b.append(shadow(x, 392, 60, 14, 0.22))
        b.append(path("M%d 300 l100 0 l-14 90 l-72 0 Z" % (x - 50), "#c0703a", True, 5))
        b.append(rect(x - 56, 290, 112, 20, "#d98a4a", True, 4, rx=6))
        for k, (dx, dy, r) in enumerate([(-40, 220, 44), (38, 214, 44), (0, 170, 52), (-26, 120, 36), (28, 112, 36), (0, 70, 34)]):
            b.append(circ(x + dx, dy + 30, r, ["#4caf50", "#5cbf4a", "#3d9a40"][k % 3], True, 4))
        b.append(circ(x - 10, 140, 7, "#ff8fb5", None))
        b.append(circ(x + 20, 210, 7, "#ffe14d", None))
    save("Collection/Display.svg", W, H, b)

def gen_collection():
    for name, fn in COLLECTION_ITEMS:
        save("Collection/%s.svg" % name, 160, 160, fn())
    gen_collection_room_parts()

MAIN_STEPS = [("fish", gen_fish), ("ui", gen_ui), ("seats", gen_seats), ("rests", gen_rests), ("box", gen_income_box), ("partners", gen_partners), ("map", gen_pond_map), ("houses", gen_houses), ("rooms", gen_rooms), ("decor", gen_decor), ("collection", gen_collection)]

if __name__ == "__main__":
    import sys
    want = sys.argv[1:]
    for name, fn in MAIN_STEPS:
        if not want or name in want:
            fn()
    print("wrote %d files" % len(WRITTEN))
