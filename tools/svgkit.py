"""Colour, number and shape helpers shared by the SVG art generators."""
import math
import os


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


_OWN = object()  # "the generator's own outline", told apart from None (no outline)


class Kit:
    """The shape helpers of one generator. Each generator keeps its look: how it writes
    numbers, how it darkens a fill into an outline, the outline a shape gets when none is
    named (True: the fill darkened), and the prefix of its gradient ids."""

    def __init__(self, root, outline, dark_k, dark_warm, grad_prefix, signed_zero=True):
        self.root = root
        self.outline = outline
        self.dark_k = dark_k
        self.dark_warm = dark_warm
        self.grad_prefix = grad_prefix
        self.signed_zero = signed_zero
        self.grad_n = 0
        self.written = []

    def f(self, v):
        """Short number text."""
        s = "%.1f" % v
        s = s[:-2] if s.endswith(".0") else s
        return "0" if s == "-0" and not self.signed_zero else s

    def dark(self, h, k=None):
        """Outline colour: the fill darkened (and slightly warmed)."""
        k = self.dark_k if k is None else k
        r, g, b = rgb(h)
        return hexc((r * k, g * k * self.dark_warm[0], b * k * self.dark_warm[1]))

    def auto(self, fill, stroke):
        if stroke is _OWN:
            stroke = self.outline
        if stroke is True:
            return self.dark(fill) if fill and fill.startswith("#") else "#333333"
        return stroke

    def attrs(self, fill=None, stroke=None, sw=None, op=None, fop=None, extra=""):
        s = ' fill="%s"' % (fill if fill else "none")
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, self.f(sw if sw else 4))
        if op is not None:
            s += ' opacity="%s"' % f2(op)
        if fop is not None:
            s += ' fill-opacity="%s"' % f2(fop)
        return s + extra

    def ell(self, cx, cy, rx, ry, fill=None, stroke=_OWN, sw=4, op=None, fop=None, extra=""):
        f = self.f
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            f(cx), f(cy), f(rx), f(ry), self.attrs(fill, self.auto(fill, stroke), sw, op, fop, extra))

    def circ(self, cx, cy, r, fill=None, stroke=_OWN, sw=4, op=None, fop=None, extra=""):
        f = self.f
        return '<circle cx="%s" cy="%s" r="%s"%s/>' % (
            f(cx), f(cy), f(r), self.attrs(fill, self.auto(fill, stroke), sw, op, fop, extra))

    def rect(self, x, y, w, h, fill=None, stroke=_OWN, sw=4, rx=0, op=None, fop=None, extra=""):
        f = self.f
        r = ' rx="%s"' % f(rx) if rx else ""
        return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            f(x), f(y), f(w), f(h), r, self.attrs(fill, self.auto(fill, stroke), sw, op, fop, extra))

    def path(self, d, fill=None, stroke=_OWN, sw=4, op=None, fop=None, extra=""):
        return '<path d="%s"%s/>' % (d, self.attrs(fill, self.auto(fill, stroke), sw, op, fop, extra))

    def line(self, x1, y1, x2, y2, stroke="#333333", sw=4, op=None, extra=""):
        f = self.f
        return self.path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, stroke, sw, op, None, extra)

    def pts_d(self, pts, closed=True):
        f = self.f
        return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + (" Z" if closed else "")

    def poly(self, pts, fill=None, stroke=_OWN, sw=4, closed=True, op=None, fop=None, extra=""):
        return self.path(self.pts_d(pts, closed), fill, stroke, sw, op, fop, extra)

    def smooth(self, pts, closed=True, tension=1.0):
        """Catmull-Rom spline through pts as a cubic path."""
        f = self.f
        n = len(pts)
        d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
        for i in range(n if closed else n - 1):
            p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
            p1 = pts[i]
            p2 = pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[(i + 1) % n]
            c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
            d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
        return d + (" Z" if closed else "")

    def rr_d(self, x, y, w, h, tl, tr=None, br=None, bl=None):
        """Rounded rectangle path with its own radius per corner."""
        f = self.f
        tr = tl if tr is None else tr
        br = tl if br is None else br
        bl = tl if bl is None else bl
        d = "M%s %s H%s" % (f(x + tl), f(y), f(x + w - tr))
        if tr:
            d += " A%s %s 0 0 1 %s %s" % (f(tr), f(tr), f(x + w), f(y + tr))
        d += " V%s" % f(y + h - br)
        if br:
            d += " A%s %s 0 0 1 %s %s" % (f(br), f(br), f(x + w - br), f(y + h))
        d += " H%s" % f(x + bl)
        if bl:
            d += " A%s %s 0 0 1 %s %s" % (f(bl), f(bl), f(x), f(y + h - bl))
        d += " V%s" % f(y + tl)
        if tl:
            d += " A%s %s 0 0 1 %s %s" % (f(tl), f(tl), f(x + tl), f(y))
        return d + " Z"

    def star_pts(self, cx, cy, r1, r2, n=5, rot=-90):
        out = []
        for i in range(n * 2):
            r = r1 if i % 2 == 0 else r2
            a = math.radians(rot + i * 180.0 / n)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return out

    def g(self, body, tr=None, op=None):
        a = ' transform="%s"' % tr if tr else ""
        if op is not None:
            a += ' opacity="%s"' % f2(op)
        return "<g%s>%s</g>" % (a, "".join(body) if isinstance(body, list) else body)

    def shine(self, x, y, w, h, op=0.35, rx=None):
        return self.rect(x, y, w, h, "#ffffff", None, rx=rx if rx is not None else h / 2, op=op)

    def _grad_id(self):
        self.grad_n += 1
        return "%s%d" % (self.grad_prefix, self.grad_n)

    def lingrad(self, stops, defs, vertical=True):
        """Adds a percentage-coordinate linear gradient to defs, returns url()."""
        gid = self._grad_id()
        x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
        s = "".join('<stop offset="%d%%" stop-color="%s"/>' % (o, c) for o, c in stops)
        defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="%s" y2="%s">%s</linearGradient>' % (
            gid, x2, y2, s))
        return "url(#%s)" % gid

    def radgrad(self, stops, defs, cx="50%", cy="50%", r="50%"):
        gid = self._grad_id()
        s = "".join('<stop offset="%d%%" stop-color="%s"/>' % (o, c) for o, c in stops)
        defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, cx, cy, r, s))
        return "url(#%s)" % gid

    def save(self, rel, w, h, body, defs=None):
        """Writes one SVG under the root; body is a string or a list of strings and lists."""
        p = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        d = "<defs>%s</defs>\n" % "".join(defs) if defs else ""
        flat = []
        for b in [body] if isinstance(body, str) else body:
            flat.extend(b if isinstance(b, list) else [b])
        txt = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n' % (
            w, h, w, h, d, "\n".join(flat))
        with open(p, "w") as fh:
            fh.write(txt)
        self.written.append(rel)
