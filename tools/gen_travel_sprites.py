#!/usr/bin/env python3
"""Generates the pictures of trips and of the collector under assets/Sprites/.

Run from anywhere: python3 tools/gen_travel_sprites.py. It draws with the shapes and the
figure of gen_sprites.py (the collector is drawn like the partners, so he walks like them)
and keeps to the same flat shapes the built-in rasteriser loads.
"""
import math

import gen_sprites as gs
from gen_sprites import Fig, PW, PH, circ, dark, ell, g, line, path, poly, rect, save, shadow, sparkle, star
from svgkit import light

# name, female, skin, hair colour, hair style, top, bottom, hat/accessory, hat colour
COLLECTOR = ("Collector", False, "#f0c8a0", "#b8b8c0", "side", "#7a4a8a", "#3a3040", "beret", "#4a2a5a")

SKY = "#7fc8f0"
PLANE = "#f4f6fa"
PLANE_O = "#4a5a7a"
RED = "#e8443a"


def airplane():
    """A small airliner flying to the left, 360x180."""
    b = []
    # far wing and tail fin behind the body
    b.append(path("M200 86 L250 26 L276 26 L248 88 Z", light(PLANE, 0.0), PLANE_O, 5))
    b.append(path("M300 84 L330 34 L350 34 L338 88 Z", RED, dark(RED, 0.5), 5))
    # body
    b.append(path("M40 100 Q40 76 80 74 L320 74 Q350 76 352 96 Q350 116 320 118 L80 118 Q40 118 40 100 Z",
                  PLANE, PLANE_O, 6))
    b.append(path("M60 108 L340 108", None, RED, 7))
    # cockpit and windows
    b.append(path("M52 92 Q58 80 80 80 L86 94 Z", "#5aa0d8", PLANE_O, 4))
    for k in range(8):
        b.append(circ(112 + k * 24, 92, 6, "#8fd0f4", PLANE_O, 3))
    # near wing and engine
    b.append(path("M170 104 L236 164 L264 164 L232 104 Z", PLANE, PLANE_O, 5))
    b.append(rect(196, 120, 44, 22, "#c8ccd8", PLANE_O, 4, rx=10))
    b.append(ell(198, 131, 5, 10, "#5a6478", None))
    # tail plane
    b.append(path("M304 100 L346 128 L360 128 L338 100 Z", PLANE, PLANE_O, 4))
    # a puff behind
    for k, (x, r) in enumerate([(354, 8), (340, 6)]):
        b.append(circ(x + 4, 62 - k * 10, r, "#ffffff", None, op=0.7))
    return b


def banner():
    """The see-off ribbon, 900x200: a sky-blue band with folded ends."""
    b = []
    b.append(poly([(0, 40), (90, 40), (90, 180), (0, 180), (34, 110)], dark(SKY, 0.78), dark(SKY, 0.45), 6))
    b.append(poly([(900, 40), (810, 40), (810, 180), (900, 180), (866, 110)], dark(SKY, 0.78), dark(SKY, 0.45), 6))
    b.append(rect(60, 20, 780, 150, SKY, dark(SKY, 0.45), 7, rx=24))
    b.append(rect(80, 32, 740, 20, "#ffffff", None, rx=10, op=0.35))
    for k in range(6):
        x = 120 + k * 132
        b.append(path("M%d 150 q16 -12 32 0" % x, None, "#ffffff", 4, op=0.5))
    return b


def travel_post():
    """The travel stop of the pond: a signpost with an airplane board and a suitcase, 220x280."""
    wood = "#b07a44"
    b = [shadow(110, 262, 90, 16, 0.22)]
    b.append(rect(98, 60, 24, 200, wood, dark(wood, 0.5), 6, rx=6))
    # the arrow board pointing away
    b.append(poly([(24, 44), (172, 44), (204, 82), (172, 120), (24, 120)], "#4a90d8", "#1e4a7a", 7))
    b.append(poly([(36, 54), (166, 54), (190, 82), (166, 110), (36, 110)], None, "#ffffff", 3))
    plane = [g(airplane(), "translate(46 52) scale(0.36)")]
    b += [g(plane, "translate(126 0) scale(-1 1) translate(-110 0)")]
    # a suitcase leaning on the post
    b.append(rect(128, 196, 70, 58, "#e8443a", "#8a2018", 6, rx=10))
    b.append(path("M148 196 L148 184 Q163 176 178 184 L178 196", None, "#5a2a18", 6))
    b.append(rect(128, 218, 70, 10, "#ffd36b", "#8a2018", 3))
    b.append(sparkle(40, 30, 10))
    return b


def bubble(symbol):
    """A speech bubble with its tail at the bottom left, 150x130."""
    b = [path("M20 20 Q20 8 34 8 L130 8 Q144 8 144 20 L144 84 Q144 96 130 96 L56 96 L28 124 L36 96 L34 96 "
              "Q20 96 20 84 Z", "#ffffff", "#5a3418", 6)]
    return b + symbol


def coin(cx, cy, r):
    o = "#9a6a10"
    return [ell(cx, cy + r * 0.12, r, r, "#c98f16", o, 4), circ(cx, cy, r, "#ffcc33", o, 4),
            circ(cx, cy, r * 0.66, "#ffdb5c", "#d9a21f", 3)]


def collector():
    fig = Fig(COLLECTOR)
    satchel = [path("M62 94 L112 140", None, "#5a3418", 5),
               rect(98, 128, 34, 28, "#b0703a", "#5a3418", 4, rx=6), rect(98, 128, 34, 10, "#8a5a2b", "#5a3418", 3, rx=4)]
    for i in range(4):
        save("Collector/Walk%d.svg" % i, PW, PH, fig.front_stand(i, rod=False) + satchel)
    save("Collector/Idle.svg", PW, PH, fig.front_stand(None, rod=False) + satchel)
    # the waiting bubble over his head: a coin and a question
    q = [path("M92 36 Q92 24 104 24 Q116 24 116 36 Q116 44 106 48 L106 58", None, "#5a3418", 7),
         circ(106, 72, 4, "#5a3418", None)]
    save("Collector/Bubble.svg", 150, 130, bubble(coin(58, 52, 24) + q))
    # his portrait in the trade window
    big = Fig(COLLECTOR, 0.42)
    body = big.front_stand(None, rod=False)[1:] + satchel
    save("Collector/Full.svg", 400, 600, [shadow(200, 586, 110, 20)] +
         [g(body, "translate(200 590) scale(3.3) translate(-80 -190)")])


def main():
    save("Travel/Airplane.svg", 360, 180, airplane())
    save("Travel/Banner.svg", 900, 200, banner())
    save("World/TravelPost.svg", 220, 280, travel_post())
    collector()
    for rel in gs.WRITTEN:
        print(rel)


if __name__ == "__main__":
    main()
