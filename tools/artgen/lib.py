# Small SVG-writing helpers for the Inkwall art generator.
import math
import os

OUT = "#3a2618"      # the one outline colour
SW = 3.5             # outline width in user units (100 units = 1 world unit)
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")

PAL = {
    "grass": "#7ccf4a", "grass_d": "#57a83a", "grass_l": "#b2ea72",
    "earth": "#cf8f50", "earth_d": "#a96b36", "earth_l": "#e7b47a", "earth_dd": "#8a5228",
    "wood": "#eaa95e", "wood_d": "#c7813d", "wood_l": "#f8cd8c", "wood_dd": "#9c6230",
    "stone": "#cbc3b6", "stone_d": "#a39a8c", "stone_l": "#e6e0d6", "mortar": "#8d8478",
    "steel": "#a9bccb", "steel_d": "#75899b", "steel_l": "#e2ecf3",
    "ice": "#bfeaf7", "ice_d": "#86cfe6", "ice_l": "#f4fdff",
    "lava": "#ff7a2f", "lava_d": "#d8401f", "lava_l": "#ffd34d",
    "water": "#4fb6e8", "water_d": "#2f86cc", "water_l": "#a8e3fb",
    "red": "#f25c54", "red_d": "#c9373a", "red_l": "#ff9a8f",
    "gold": "#ffc93c", "gold_d": "#e79b1c", "gold_l": "#fff0a8",
    "green": "#6fcf4f", "green_d": "#3f9e3a", "blue": "#4cb3f5", "blue_d": "#2b85c9",
    "cream": "#fff6e6", "cream_d": "#ecd9bb", "pink": "#ff9aa8", "white": "#ffffff",
    "skin": "#ffd7b3", "skin_d": "#f0b48a",
}


def f(v):
    s = "%.2f" % v
    return s.rstrip("0").rstrip(".") if "." in s else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(**kw))


def g(*children, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(children))


def circle(cx, cy, r, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)


def rect(x, y, w, h, r=0, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
              rx=float(r) if r else None, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def poly(points, **kw):
    return el("polygon", points=" ".join("%s,%s" % (f(x), f(y)) for x, y in points), **kw)


def line(points, **kw):
    return el("polyline", points=" ".join("%s,%s" % (f(x), f(y)) for x, y in points), **kw)


def stroke(width=SW, color=OUT, cap="round"):
    return dict(fill="none", stroke=color, stroke_width=float(width), stroke_linejoin="round", stroke_linecap=cap)


def fill(color, opacity=None):
    return dict(fill=color, fill_opacity=opacity)


def outlined(shape, color, width=SW):
    """A shape filled with `color` and outlined."""
    return g(shape, fill=color, stroke=OUT, stroke_width=float(width), stroke_linejoin="round")


def rot(points, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


class Pic:
    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.defs = []
        self.body = []
        self.n = 0

    def id(self, kind="c"):
        self.n += 1
        return "%s-%s%d" % (self.name, kind, self.n)

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def clip(self, *shapes):
        cid = self.id("clip")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, "".join(shapes)))
        return "url(#%s)" % cid

    def lin(self, x1, y1, x2, y2, stops):
        gid = self.id("grad")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "")
            for o, c, a in [(s + (None,))[:3] for s in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="userSpaceOnUse">%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), st))
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self.id("grad")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "")
            for o, c, a in [(s + (None,))[:3] for s in stops])
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s" gradientUnits="userSpaceOnUse">%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), f(cx if fx is None else fx), f(cy if fy is None else fy), st))
        return "url(#%s)" % gid

    def shaded(self, shapes, base, shade, dx=4, dy=5, light=None, outline=True, width=SW, union=False):
        """Soft two-tone fill: the shade colour shows as a crescent at the lower right of the shapes.
        With union=True the outline is drawn around the union of the shapes."""
        shapes = shapes if isinstance(shapes, (list, tuple)) else [shapes]
        sh = "".join(shapes)
        parts = []
        if outline and union:
            parts.append(g(sh, fill=OUT, stroke=OUT, stroke_width=float(2 * width), stroke_linejoin="round"))
        parts.append(g(sh, fill=shade))
        cp = self.clip(*shapes)
        inner = g(g(sh, transform="translate(%s,%s)" % (f(-dx), f(-dy))), fill=base)
        if light:
            inner += light
        parts.append(g(inner, clip_path=cp))
        if outline and not union:
            parts.append(g(sh, **stroke(width)))
        return "".join(parts)

    def svg(self):
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s %s" width="%s" height="%s">\n%s\n%s\n</svg>\n'
                % (f(self.w), f(self.h), f(self.w), f(self.h), defs, "\n".join(self.body)))

    def save(self):
        os.makedirs(ART, exist_ok=True)
        with open(os.path.join(ART, self.name + ".svg"), "w") as fh:
            fh.write(self.svg())
        return self
