# Board props: terrain, movables, fixtures, traps.
import math
from lib import *

H = SW / 2  # inset that keeps a full outline inside an edge-to-edge picture
P = PAL


def tri_inset(d=H, w=100, h=100):
    """The right triangle (0,0)-(0,h)-(w,h) of an SVG box (right angle at the lower left), inset by d."""
    k = math.hypot(w, h)
    return [(d, (h * d + d * k) / w), (d, h - d), ((w * (h - d) - d * k) / h, h - d)]


TRI = "M0,0 L0,100 L100,100 Z"


def triangle_pic(name, base, shade, light, texture):
    p = Pic(name, 100, 100)
    cp = p.clip(path(TRI))
    grad = p.lin(0, 0, 0, 100, [(0, light), (0.35, base), (1, shade)])
    p.add(g(path(TRI, fill=grad), texture(p), clip_path=cp))
    p.add(poly(tri_inset(), **stroke()))
    return p.save()


def earth_texture(p):
    spots = [(14, 62, 5, 3.2), (30, 84, 6, 3.5), (12, 88, 4, 2.6), (48, 90, 5, 3), (26, 70, 3, 2),
             (66, 92, 4, 2.5), (20, 40, 4, 2.6)]
    s = "".join(ellipse(x, y, rx, ry, fill=P["earth_dd"], fill_opacity=0.45) for x, y, rx, ry in spots)
    s += "".join(ellipse(x - 1, y - 1.2, rx * 0.55, ry * 0.4, fill=P["earth_l"], fill_opacity=0.7) for x, y, rx, ry in spots)
    return s


def ice_texture(p):
    s = ""
    for off, op in ((18, 0.85), (34, 0.5), (56, 0.35)):
        s += path("M%s,%s L%s,%s" % (f(6), f(6 + off), f(94 - off), f(94)), stroke="#ffffff", stroke_width=4.0,
                  stroke_linecap="round", stroke_opacity=op, fill="none")
    s += path("M8,70 L16,64 M8,82 L20,72", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round",
              stroke_opacity=0.7, fill="none")
    return s


def wall_rows(p, w=100, h=100, rows=3):
    """Stone bricks over mortar, for wall blocks."""
    s = rect(0, 0, w, h, fill=P["mortar"])
    rh = h / rows
    for r in range(rows):
        y0 = r * rh + 1.8
        y1 = (r + 1) * rh - 1.8
        cuts = [0, w / 2, w] if r % 2 == 0 else [0, w / 4, 3 * w / 4, w]
        for i in range(len(cuts) - 1):
            x0, x1 = cuts[i] + 1.8, cuts[i + 1] - 1.8
            bw, bh = x1 - x0, y1 - y0
            s += rect(x0, y0, bw, bh, 5, fill=P["stone_d"])
            s += rect(x0, y0, bw - 2.5, bh - 4, 5, fill=P["stone"])
            s += rect(x0 + 4, y0 + 3, bw * 0.45, 3, 1.5, fill=P["stone_l"], fill_opacity=0.9)
    return s


def wood_grain(y_list, x0=0, x1=100, op=0.35):
    return "".join(path("M%s,%s L%s,%s" % (f(x0), f(y), f(x1), f(y)), stroke=P["wood_dd"], stroke_width=2.0,
                        stroke_opacity=op, fill="none") for y in y_list)


def slopes():
    triangle_pic("slope_earth", P["earth"], P["earth_d"], P["earth_l"], earth_texture)
    triangle_pic("slope_ice", P["ice"], P["ice_d"], P["ice_l"], ice_texture)
    triangle_pic("slope_wall", P["stone"], P["stone_d"], P["stone_l"], lambda p: wall_rows(p))

    def wedge_tex(p):
        s = wood_grain([30, 52, 74, 90], op=0.4)
        s += path("M0,100 L100,100 L100,92 L0,92 Z", fill=P["wood_d"], fill_opacity=0.6)
        s += circle(12, 86, 3, fill=P["wood_dd"]) + circle(12, 20, 3, fill=P["wood_dd"]) + circle(74, 86, 3, fill=P["wood_dd"])
        return s

    triangle_pic("wedge", P["wood"], P["wood_d"], P["wood_l"], wedge_tex)

    m = Pic("slope_mask", 100, 100)
    m.add(path(TRI, fill="#ffffff"))
    m.save()

    # The grass edge laid along a slope's hypotenuse: its top row sits on the edge, tiles sideways.
    s = Pic("slope_grass", 100, 25)
    band = "M0,0 L100,0 L100,14"
    for k in range(4, 0, -1):
        x0 = 25 * k
        band += " Q%s,23 %s,14" % (f(x0 - 12.5), f(x0 - 25))
    band += " Z"
    s.add(path(band, fill=P["grass"]))
    s.add(rect(0, 3, 100, 5, fill=P["grass_l"]))
    edge = "M0,14"
    for k in range(4):
        edge += " Q%s,23 %s,14" % (f(25 * k + 12.5), f(25 * k + 25))
    s.add(path(edge, fill="none", stroke=P["grass_d"], stroke_width=5.0))
    s.add(path(edge, **stroke(3.0)))
    s.add(rect(0, 0, 100, SW, fill=OUT))
    for x in (6, 31, 56, 81):
        s.add(path("M%s,12 l3,-5 M%s,12 l-2,-4" % (f(x + 8), f(x + 14)), stroke=P["grass_d"], stroke_width=2.0,
                   stroke_linecap="round", fill="none"))
    s.save()


def blocks():
    # Stone wall block.
    p = Pic("wall", 100, 100)
    cp = p.clip(rect(H, H, 100 - SW, 100 - SW, 5))
    p.add(g(wall_rows(p), clip_path=cp))
    p.add(rect(H, H, 100 - SW, 100 - SW, 5, **stroke()))
    p.save()

    # Earth block.
    p = Pic("block_earth", 100, 100)
    grad = p.lin(0, 0, 0, 100, [(0, P["earth_l"]), (0.3, P["earth"]), (1, P["earth_d"])])
    cp = p.clip(rect(H, H, 100 - SW, 100 - SW, 5))
    spots = [(22, 30, 6, 3.8), (70, 22, 5, 3), (52, 54, 7, 4), (18, 76, 5, 3.2), (80, 70, 6, 3.6), (44, 86, 4, 2.6),
             (86, 44, 3, 2), (36, 14, 3, 2)]
    tex = "".join(ellipse(x, y, rx, ry, fill=P["earth_dd"], fill_opacity=0.45) for x, y, rx, ry in spots)
    tex += "".join(ellipse(x - 1.2, y - 1.2, rx * 0.5, ry * 0.4, fill=P["earth_l"], fill_opacity=0.8) for x, y, rx, ry in spots)
    p.add(g(rect(0, 0, 100, 100, fill=grad), tex, rect(0, 88, 100, 12, fill=P["earth_dd"], fill_opacity=0.25),
            clip_path=cp))
    p.add(rect(H, H, 100 - SW, 100 - SW, 5, **stroke()))
    p.save()

    # Grass-topped platform: sliced, corners carry the detail, the centre is flat.
    p = Pic("platform", 100, 100)
    body = rect(H, H, 100 - SW, 100 - SW, 9)
    cp = p.clip(body)
    grad = p.lin(0, 26, 0, 100, [(0, P["earth"]), (1, P["earth_d"])])
    inner = rect(0, 0, 100, 100, fill=grad)
    inner += rect(0, 0, 100, 27, fill=P["grass"])
    inner += rect(0, 4, 100, 6, fill=P["grass_l"])
    inner += rect(0, 21, 100, 6, fill=P["grass_d"])
    inner += path("M0,27.5 L100,27.5", **stroke())
    # corner tufts and pebbles (inside the slice borders)
    for x in (6, 94):
        sgn = 1 if x < 50 else -1
        inner += path("M%s,20 l%s,-7 M%s,20 l%s,-5" % (f(x + sgn * 2), f(sgn * 2), f(x + sgn * 6), f(sgn * 1)),
                      stroke=P["grass_d"], stroke_width=2.2, stroke_linecap="round", fill="none")
        inner += ellipse(x + sgn * 2, 88, 3.5, 2.3, fill=P["earth_dd"], fill_opacity=0.5)
    p.add(g(inner, clip_path=cp))
    p.add(body.replace("/>", ' %s/>' % attrs(**stroke())))
    p.save()

    # Crumbling stone and its crack frames.
    for stage in range(4):
        stone(stage)


def stone(stage):
    name = "stone" if stage == 0 else "stone_crack%d" % stage
    p = Pic(name, 100, 100)
    base, shade, light = "#9aa6bb", "#74809a", "#c3cbdb"
    a, b = H, 100 - H
    shape = ("M%s,20 Q%s,%s 18,%s L50,%s L82,%s Q%s,%s %s,18 L%s,82 Q%s,%s 82,%s L18,%s Q%s,%s %s,82 Z"
             % tuple(f(v) for v in (a, a, a, a, a, a, b, a, b, b, b, b, b, b, a, b, a)))
    # Outline drawn inside the box: the shape is inset already.
    if stage < 3:
        body = path(shape)
        cp = p.clip(body)
        facets = poly([(6, 40), (40, 30), (58, 6), (6, 6)], fill=light) + \
            poly([(94, 60), (60, 72), (46, 95), (94, 95)], fill=shade) + \
            poly([(40, 30), (58, 6), (94, 6), (94, 60), (60, 72)], fill=base, fill_opacity=0.0)
        specks = "".join(ellipse(x, y, rx, ry, fill="#5d6780", fill_opacity=0.45)
                         for x, y, rx, ry in ((72, 30, 4, 2.6), (24, 62, 3.4, 2.2), (60, 84, 3, 2), (84, 50, 2.4, 1.6),
                                              (36, 44, 2.2, 1.5)))
        p.add(g(rect(0, 0, 100, 100, fill=base), facets.replace('fill="%s"' % light, 'fill="%s" fill-opacity="0.7"' % light),
                specks, rect(0, 88, 100, 12, fill="#5d6780", fill_opacity=0.3), clip_path=cp))
        p.add(path(shape, **stroke()))
        cracks = ["M40,30 L48,44 L44,56"]
        if stage >= 1:
            cracks += ["M48,44 L62,50 L70,64", "M44,56 L30,66"]
        if stage >= 2:
            cracks += ["M70,64 L88,70", "M30,66 L22,84", "M62,50 L78,30 L84,14", "M48,44 L40,30 L24,22"]
        for c in cracks:
            p.add(path(c, **stroke(3.0 if stage < 2 else 3.5)))
        if stage == 2:
            # chips knocked off two corners
            p.add(poly([(80, 95), (95, 80), (95, 95)], fill="#ffffff", fill_opacity=0.0))
            p.add(path("M78,95 L86,86 L95,84", **stroke(3.0)))
            p.add(circle(12, 98, 0))
    else:
        # broken into four chunks drifting apart, with dust
        chunks = [
            ([(8, 14), (22, 6), (46, 6), (44, 40), (26, 48), (6, 42)], (-3, -2), 4),
            ([(54, 4), (80, 5), (94, 18), (94, 46), (66, 44), (52, 30)], (3, -3), -5),
            ([(6, 52), (28, 54), (44, 60), (40, 94), (18, 95), (6, 82)], (-4, 3), -6),
            ([(52, 56), (70, 50), (94, 54), (95, 82), (82, 95), (48, 94)], (4, 2), 7),
        ]
        for pts, (dx, dy), ang in chunks:
            cx = sum(x for x, _ in pts) / len(pts)
            cy = sum(y for _, y in pts) / len(pts)
            pts2 = [(x + dx, y + dy) for x, y in rot(pts, cx, cy, ang)]
            pts2 = [(min(max(x, H), 100 - H), min(max(y, H), 100 - H)) for x, y in pts2]
            p.add(p.shaded(poly(pts2), base, shade, dx=3, dy=4))
        for x, y, r in ((50, 48, 8), (30, 50, 5), (70, 50, 6), (50, 22, 5), (50, 78, 6)):
            p.add(circle(x, y, r, fill="#e9e4dc", fill_opacity=0.85))
        for x, y in ((18, 98), (84, 3)):
            pass
    p.save()


def bars():
    # Steel bar: sliced sideways, rivets in the end caps.
    p = Pic("bar_steel", 100, 30)
    body = rect(H, H, 100 - SW, 30 - SW, 8)
    grad = p.lin(0, 0, 0, 30, [(0, P["steel_l"]), (0.45, P["steel"]), (1, P["steel_d"])])
    cp = p.clip(body)
    p.add(g(rect(0, 0, 100, 30, fill=grad), rect(0, 7, 100, 3, fill="#ffffff", fill_opacity=0.6), clip_path=cp))
    for x in (9, 91):
        p.add(circle(x, 15, 3.6, fill=P["steel_d"], stroke=OUT, stroke_width=2.0))
        p.add(circle(x - 0.8, 14, 1.2, fill="#ffffff", fill_opacity=0.8))
    p.add(body.replace("/>", " %s/>" % attrs(**stroke())))
    p.save()

    # Corner bracket arm: painted metal beam, the same from both long sides.
    p = Pic("corner_arm", 100, 40)
    body = rect(H, H, 100 - SW, 40 - SW, 9)
    grad = p.lin(0, 0, 0, 40, [(0, "#f0866a"), (0.5, "#e0674a"), (1, "#b9472f")])
    cp = p.clip(body)
    p.add(g(rect(0, 0, 100, 40, fill=grad), rect(0, 9, 100, 3, fill="#ffffff", fill_opacity=0.45),
            rect(0, 28, 100, 3, fill="#7d2a1a", fill_opacity=0.3), clip_path=cp))
    for x in (10, 90):
        p.add(circle(x, 20, 4, fill="#b9472f", stroke=OUT, stroke_width=2.0))
        p.add(circle(x - 1, 19, 1.3, fill="#ffffff", fill_opacity=0.8))
    p.add(body.replace("/>", " %s/>" % attrs(**stroke())))
    p.save()

    # Plank: wood with long grain, nails at the ends.
    p = Pic("plank", 100, 40)
    body = rect(H, H, 100 - SW, 40 - SW, 6)
    grad = p.lin(0, 0, 0, 40, [(0, P["wood_l"]), (0.35, P["wood"]), (1, P["wood_d"])])
    cp = p.clip(body)
    p.add(g(rect(0, 0, 100, 40, fill=grad), wood_grain([13, 22, 30], op=0.35), clip_path=cp))
    for x in (9, 91):
        for y in (12, 28):
            p.add(circle(x, y, 2.6, fill="#6c5a50"))
    p.add(body.replace("/>", " %s/>" % attrs(**stroke())))
    p.save()

    # Crate: a dark wooden frame around a flat panel (slices cleanly).
    p = Pic("crate", 100, 100)
    body = rect(H, H, 100 - SW, 100 - SW, 6)
    cp = p.clip(body)
    inner = rect(0, 0, 100, 100, fill=P["wood_d"])
    inner += rect(4, 4, 92, 6, 3, fill=P["wood"], fill_opacity=0.7)
    inner += rect(17, 17, 66, 66, 3, fill=P["wood"])
    inner += rect(17, 17, 66, 8, 3, fill=P["wood_l"], fill_opacity=0.8)
    inner += rect(17, 75, 66, 8, 0, fill=P["wood_d"], fill_opacity=0.5)
    p.add(g(inner, clip_path=cp))
    p.add(rect(17, 17, 66, 66, 3, **stroke(3.0)))
    for x in (10, 90):
        for y in (10, 90):
            p.add(circle(x, y, 2.8, fill="#6c5a50"))
    p.add(body.replace("/>", " %s/>" % attrs(**stroke())))
    p.save()

    # Pin: a temporary golden support rod with a red knob.
    p = Pic("pin", 100, 25)
    rod = rect(12, 7, 100 - 12 - H, 11, 5.5)
    grad = p.lin(0, 7, 0, 18, [(0, P["gold_l"]), (0.5, P["gold"]), (1, P["gold_d"])])
    p.add(g(rod, fill=grad, stroke=OUT, stroke_width=SW, stroke_linejoin="round"))
    p.add(p.shaded(circle(12.5, 12.5, 12.5 - H - 0.5), P["red"], P["red_d"], dx=2.5, dy=3))
    p.add(ellipse(9, 8.5, 3.5, 2.2, fill="#ffffff", fill_opacity=0.7))
    p.save()


def round_things():
    # Beach ball: coloured wedges show it rolling.
    p = Pic("ball", 100, 100)
    r = 50 - H
    body = circle(50, 50, r)
    cp = p.clip(body)
    cols = [P["red"], P["cream"], P["gold"], P["cream"], P["blue"], P["cream"]]
    wedges = ""
    for i, c in enumerate(cols):
        a0, a1 = math.radians(60 * i - 90), math.radians(60 * (i + 1) - 90)
        wedges += path("M50,50 L%s,%s A60,60 0 0 1 %s,%s Z" % (f(50 + 60 * math.cos(a0)), f(50 + 60 * math.sin(a0)),
                                                               f(50 + 60 * math.cos(a1)), f(50 + 60 * math.sin(a1))), fill=c)
    shade = path("M50,50 m-60,0 a60,60 0 1 0 120,0 a60,60 0 1 0 -120,0 M44,44 m-44,0 a44,44 0 1 1 88,0 a44,44 0 1 1 -88,0",
                 fill="#3a2618", fill_opacity=0.16, fill_rule="evenodd")
    p.add(g(wedges, shade, circle(50, 50, 9, fill=P["cream"], stroke=OUT, stroke_width=2.5),
            ellipse(32, 28, 12, 7, fill="#ffffff", fill_opacity=0.55, transform="rotate(-35 32 28)"), clip_path=cp))
    p.add(circle(50, 50, r, **stroke()))
    p.save()

    # Wheel: tyre and rim; the hub picture lays the spokes on top.
    p = Pic("wheel", 100, 100)
    r = 50 - H
    p.add(circle(50, 50, r, fill="#4e413c"))
    for i in range(16):
        a = 360 / 16 * i
        p.add(rect(47.5, 1.5, 5, 7, 1.5, fill="#2f2522", transform="rotate(%s 50 50)" % f(a)))
    p.add(circle(50, 50, r - 3, fill="none", stroke="#6b5b55", stroke_width=2.0, stroke_opacity=0.7))
    grad = p.lin(0, 16, 0, 84, [(0, "#eef1f4"), (1, "#a9b3bf")])
    p.add(circle(50, 50, 34, fill=grad, stroke=OUT, stroke_width=SW))
    p.add(circle(50, 50, 27, fill="#c4ccd6", stroke=OUT, stroke_width=2.5))
    p.add(circle(50, 50, r, **stroke()))
    p.save()

    p = Pic("wheel_hub", 100, 100)
    spokes = ""
    for i in range(5):
        a = math.radians(72 * i - 90)
        spokes += path("M50,50 L%s,%s" % (f(50 + 31 * math.cos(a)), f(50 + 31 * math.sin(a))))
    p.add(g(spokes, fill="none", stroke=OUT, stroke_width=11.0, stroke_linecap="round"))
    p.add(g(spokes, fill="none", stroke="#e9edf1", stroke_width=4.0, stroke_linecap="round"))
    p.add(p.shaded(circle(50, 50, 11), P["red"], P["red_d"], dx=2, dy=3))
    p.add(circle(50, 50, 3.5, fill=OUT))
    p.add(circle(46.5, 46, 2.2, fill="#ffffff", fill_opacity=0.7))
    p.save()

    # Saw blade: a spinning toothed disc.
    p = Pic("saw", 100, 100)
    pts = []
    n = 16
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 0.72) / n
        pts.append((50 + 38 * math.cos(a0), 50 + 38 * math.sin(a0)))
        pts.append((50 + (50 - H) * math.cos(a1), 50 + (50 - H) * math.sin(a1)))
    teeth = poly(pts)
    grad = p.lin(10, 10, 90, 90, [(0, "#f2f6f9"), (0.55, "#c3ced8"), (1, "#8797a6")])
    p.add(g(teeth, fill=grad, stroke=OUT, stroke_width=SW, stroke_linejoin="round"))
    p.add(circle(50, 50, 31, fill="#b3bfcb", stroke=OUT, stroke_width=2.5))
    p.add(path("M30,34 A24,24 0 0 1 48,26", stroke="#ffffff", stroke_width=4.0, stroke_linecap="round",
               fill="none", stroke_opacity=0.8))
    for i in range(4):
        a = math.radians(90 * i + 45)
        p.add(circle(50 + 20 * math.cos(a), 50 + 20 * math.sin(a), 4.2, fill="#7a8896", stroke=OUT, stroke_width=2.0))
    p.add(p.shaded(circle(50, 50, 10), P["red"], P["red_d"], dx=2, dy=3))
    p.add(circle(50, 50, 3.2, fill=OUT))
    p.save()


def fixtures():
    # Fist arm: a wall mount and a spring; the glove sits over the spring's end.
    p = Pic("fist_arm", 100, 100)
    zig = [(20, 50)]
    for i in range(6):
        zig.append((24 + i * 6.5, 36 if i % 2 == 0 else 64))
    zig.append((66, 50))
    p.add(line(zig, fill="none", stroke=OUT, stroke_width=12.0, stroke_linejoin="round", stroke_linecap="round"))
    p.add(line(zig, fill="none", stroke=P["steel"], stroke_width=5.0, stroke_linejoin="round", stroke_linecap="round"))
    p.add(line([(x, y - 1.2) for x, y in zig], fill="none", stroke="#ffffff", stroke_width=1.6,
               stroke_linejoin="round", stroke_linecap="round", stroke_opacity=0.7))
    p.add(p.shaded(rect(H, 14, 22, 72, 6), "#8c98a8", "#677385", dx=3, dy=3))
    p.add(rect(H + 3, 18, 5, 60, 2.5, fill="#ffffff", fill_opacity=0.35))
    for y in (24, 76):
        p.add(circle(13, y, 3.4, fill="#d5dce4", stroke=OUT, stroke_width=2.0))
    p.save()

    # Boxing glove, facing right.
    p = Pic("fist_glove", 50, 50)
    mitt = path("M14,8 Q26,3 38,6 Q48,10 48,25 Q48,40 38,44 Q26,47 14,42 Z")
    p.add(p.shaded(mitt, P["red"], P["red_d"], dx=3, dy=4,
                   light=ellipse(28, 12, 9, 3.5, fill="#ffffff", fill_opacity=0.5)))
    thumb = path("M22,30 Q24,22 34,24 Q40,26 38,32 Q34,36 26,35 Z")
    p.add(g(thumb, fill=P["red_d"], stroke=OUT, stroke_width=2.5, stroke_linejoin="round"))
    p.add(ellipse(30, 27.5, 4.5, 1.6, fill="#ffffff", fill_opacity=0.35))
    cuff = rect(3, 12, 13, 26, 4)
    p.add(p.shaded(cuff, P["cream"], P["cream_d"], dx=2, dy=2))
    p.add(rect(8, 13, 3.5, 24, 0, fill=P["blue"]))
    p.add(rect(3, 12, 13, 26, 4, **stroke()))
    p.save()

    # Bubble gun: a toy blaster that fills its cell, nozzle to the left.
    p = Pic("bubble_gun", 100, 100)
    body = rect(28, 16, 72 - H, 70, 16)
    p.add(p.shaded(body, "#ff8fb8", "#e0608f", dx=4, dy=5,
                   light=rect(36, 22, 40, 6, 3, fill="#ffffff", fill_opacity=0.5)))
    # glass tank on top with bubbles
    tank = path("M44,20 Q44,4 64,4 Q84,4 84,20 Z")
    p.add(g(tank, fill="#c9f0ff", fill_opacity=0.9, stroke=OUT, stroke_width=SW, stroke_linejoin="round"))
    for x, y, r in ((56, 13, 3.6), (70, 10, 2.6), (75, 16, 2)):
        p.add(circle(x, y, r, fill="#ffffff", fill_opacity=0.8, stroke=P["blue_d"], stroke_width=1.2))
    # barrel and muzzle
    barrel = rect(10, 34, 26, 30, 4)
    grad = p.lin(0, 34, 0, 64, [(0, "#ffe08a"), (0.5, P["gold"]), (1, P["gold_d"])])
    p.add(g(barrel, fill=grad, stroke=OUT, stroke_width=SW, stroke_linejoin="round"))
    p.add(p.shaded(ellipse(11, 49, 8.5, 18), P["gold"], P["gold_d"], dx=-2, dy=2))
    p.add(ellipse(10, 49, 4, 11, fill="#3a2618"))
    p.add(ellipse(9, 46, 1.5, 4, fill="#ffffff", fill_opacity=0.5))
    # gauge and feet
    p.add(circle(68, 54, 11, fill=P["cream"], stroke=OUT, stroke_width=SW))
    p.add(path("M68,54 L74,48", **stroke(3.0)))
    p.add(rect(40, 86, 16, 12.25, 3, fill="#8c98a8", stroke=OUT, stroke_width=SW))
    p.add(rect(74, 86, 16, 12.25, 3, fill="#8c98a8", stroke=OUT, stroke_width=SW))
    p.save()

    # Spikes: a row of steel spikes pointing up from their base.
    p = Pic("spikes", 100, 30)
    for k in range(4):
        x0 = 25 * k
        tip, l, r = (x0 + 12.5, 2.5), (x0 + 2.5, 24), (x0 + 22.5, 24)
        p.add(poly([l, tip, (x0 + 12.5, 24)], fill="#eef3f7"))
        p.add(poly([tip, r, (x0 + 12.5, 24)], fill="#9aaab8"))
        p.add(path("M%s,8 L%s,20" % (f(x0 + 11), f(x0 + 7.5)), stroke="#ffffff", stroke_width=2.0,
                   stroke_linecap="round", fill="none"))
        p.add(poly([l, tip, r], **stroke()))
    p.add(rect(H, 22, 100 - SW, 8 - H, 3, fill="#6f5f5a", stroke=OUT, stroke_width=SW))
    p.save()

    # Hive: a hanging paper hive with a dark entrance.
    p = Pic("hive", 100, 100)
    p.add(path("M26,8 L74,8", fill="none", stroke=OUT, stroke_width=9.0, stroke_linecap="round"))
    p.add(path("M26,8 L74,8", fill="none", stroke="#9c6a3c", stroke_width=3.5, stroke_linecap="round"))
    p.add(path("M66,8 Q72,0 82,4 Q76,10 66,8 Z", fill=P["grass"], stroke=OUT, stroke_width=2.5))
    bands = [(50, 88, 15, 8), (50, 77, 27, 11), (50, 63, 34, 12), (50, 48, 34, 12), (50, 33, 28, 11), (50, 20, 17, 9)]
    for cx, cy, rx, ry in bands:
        p.add(p.shaded(ellipse(cx, cy, rx, ry), "#ffc857", "#e49a2e", dx=3, dy=3.5,
                       light=ellipse(cx - rx * 0.35, cy - ry * 0.45, rx * 0.35, ry * 0.22, fill="#ffffff",
                                     fill_opacity=0.45)))
    p.add(ellipse(58, 62, 9, 7.5, fill=OUT))
    p.add(ellipse(58, 63, 6, 4.5, fill="#1e130c"))
    p.add(path("M28,54 Q27,62 30,64 Q33,62 32,54 Z", fill="#ffab2e", stroke=OUT, stroke_width=2.0))
    p.save()

    # Knock marker: a bouncing arrow pointing down at the hive.
    p = Pic("hive_knock", 40, 40)
    arrow = poly([(14, 4), (26, 4), (26, 18), (35, 18), (20, 36), (5, 18), (14, 18)])
    p.add(p.shaded(arrow, "#ff6b4a", "#d8432f", dx=2.5, dy=2.5,
                   light=rect(16, 6, 4, 12, 2, fill="#ffffff", fill_opacity=0.6)))
    p.save()

    # One of three marks beside a hive that waits to be knocked.
    p = Pic("hive_mark", 15, 30)
    bar = path("M2.5,5 Q2.5,2 7.5,2 Q12.5,2 12.5,5 L9.5,18 Q7.5,20 5.5,18 Z")
    p.add(g(bar, fill="#ff6b4a", stroke=OUT, stroke_width=2.6, stroke_linejoin="round"))
    p.add(circle(7.5, 24.5, 3.4, fill="#ff6b4a", stroke=OUT, stroke_width=2.6))
    p.add(rect(5, 4, 2, 8, 1, fill="#ffffff", fill_opacity=0.6))
    p.save()


def liquids():
    # Water: tiles sideways; the surface band sits at the top of the cell.
    p = Pic("water", 100, 100)
    grad = p.lin(0, 0, 0, 100, [(0, "#6fd0f5"), (1, P["water_d"])])
    p.add(rect(0, 0, 100, 100, fill=grad, fill_opacity=0.92))
    wave = "M0,9"
    for k in range(4):
        wave += " Q%s,3 %s,9" % (f(25 * k + 12.5), f(25 * k + 25))
    p.add(path(wave + " L100,0 L0,0 Z", fill=P["water_l"], fill_opacity=0.9))
    p.add(path(wave, fill="none", stroke="#ffffff", stroke_width=3.0, stroke_linecap="round"))
    for x, y, w in ((14, 34, 18), (58, 46, 22), (24, 70, 14), (70, 82, 16)):
        p.add(path("M%s,%s l%s,0" % (f(x), f(y), f(w)), stroke="#ffffff", stroke_width=3.0, stroke_linecap="round",
                   stroke_opacity=0.45, fill="none"))
    for x, y, r in ((80, 28, 3), (86, 38, 2), (40, 56, 2.5)):
        p.add(circle(x, y, r, fill="none", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.7))
    p.save()

    # Deadly ground: glowing lava with a bright crust wave on top; tiles sideways.
    p = Pic("ground_lava", 100, 100)
    grad = p.lin(0, 0, 0, 100, [(0, "#ff9a3c"), (0.5, P["lava"]), (1, P["lava_d"])])
    wave = "M0,12"
    for k in range(2):
        wave += " Q%s,2 %s,12 Q%s,22 %s,12" % (f(50 * k + 12.5), f(50 * k + 25), f(50 * k + 37.5), f(50 * k + 50))
    p.add(path(wave + " L100,100 L0,100 Z", fill=grad))
    p.add(path(wave + " L100,0 L0,0 Z", fill="#ffb347"))
    p.add(path(wave, fill="none", stroke=P["lava_l"], stroke_width=7.0, stroke_linecap="round"))
    p.add(path(wave, **stroke()))
    for x, y, rx, ry in ((20, 46, 11, 5), (66, 58, 13, 6), (36, 80, 10, 4.5), (84, 86, 8, 4)):
        p.add(ellipse(x, y, rx, ry, fill="#8a2c1a", fill_opacity=0.55))
    for x, y, r in ((46, 36, 4), (80, 38, 3), (12, 72, 3.2), (58, 88, 2.6)):
        p.add(circle(x, y, r, fill=P["lava_l"], stroke="#ffffff", stroke_width=1.2, stroke_opacity=0.8))
    p.save()


def floaters():
    # Big bubble (circle r 0.45) and the gun's small bubble (r 0.2).
    for name, size, r, w in (("bubble_big", 100, 44, SW), ("bubble", 40, 18, 3.0)):
        p = Pic(name, size, size)
        c = size / 2
        grad = p.rad(c, c, r, [(0, "#e8fbff", 0.25), (0.75, "#9fe0ff", 0.45), (1, "#5fc3f0", 0.8)])
        p.add(circle(c, c, r, fill=grad))
        k = r / 44
        p.add(path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(c - 30 * k), f(c - 8 * k), f(30 * k), f(30 * k), f(c - 6 * k), f(c - 30 * k)),
                   fill="none", stroke="#ffffff", stroke_width=float(6 * k + 1), stroke_linecap="round", stroke_opacity=0.9))
        p.add(circle(c + 22 * k, c - 24 * k, 4 * k + 0.5, fill="#ffffff", fill_opacity=0.9))
        p.add(path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(c + 34 * k), f(c + 10 * k), f(34 * k), f(34 * k), f(c + 8 * k), f(c + 34 * k)),
                   fill="none", stroke="#ffb4d9", stroke_width=float(4 * k + 0.5), stroke_linecap="round", stroke_opacity=0.6))
        p.add(circle(c, c, r, **stroke(w)))
        p.save()

    # Bubble burst: a ring of droplets flying out.
    p = Pic("bubble_burst", 120, 120)
    for i in range(8):
        a = math.radians(45 * i + 22.5)
        x, y = 60 + 44 * math.cos(a), 60 + 44 * math.sin(a)
        p.add(circle(x, y, 7, fill="#bfeeff", stroke=OUT, stroke_width=SW))
        p.add(circle(x - 2, y - 2, 2.2, fill="#ffffff"))
        x1, y1 = 60 + 18 * math.cos(a + 0.39), 60 + 18 * math.sin(a + 0.39)
        x2, y2 = 60 + 32 * math.cos(a + 0.39), 60 + 32 * math.sin(a + 0.39)
        p.add(path("M%s,%s L%s,%s" % (f(x1), f(y1), f(x2), f(y2)), stroke="#ffffff", stroke_width=5.0,
                   stroke_linecap="round", fill="none"))
        p.add(path("M%s,%s L%s,%s" % (f(x1), f(y1), f(x2), f(y2)), stroke=P["blue"], stroke_width=2.0,
                   stroke_linecap="round", fill="none"))
    p.save()

    # Balloon (circle r 0.4 about its pivot) and its string.
    p = Pic("balloon", 80, 90)
    body = path("M40,5 C62,5 77,21 77,43 C77,64 59,80 40,83 C21,80 3,64 3,43 C3,21 18,5 40,5 Z")
    p.add(poly([(32, 88.25), (48, 88.25), (40, 78)], fill=P["red_d"], stroke=OUT, stroke_width=SW,
               stroke_linejoin="round"))
    p.add(p.shaded(body, P["red"], P["red_d"], dx=6, dy=6,
                   light=ellipse(24, 26, 9, 14, fill="#ffffff", fill_opacity=0.55, transform="rotate(30 24 26)")))
    p.add(circle(33, 15, 3.2, fill="#ffffff", fill_opacity=0.8))
    p.save()

    p = Pic("balloon_string", 6, 40)
    p.add(path("M3,0 Q6,10 3,20 Q0,30 3,40", **stroke(2.2)))
    p.save()

    p = Pic("balloon_burst", 100, 100)
    star = []
    for i in range(20):
        r = 46 if i % 2 == 0 else 26
        a = math.radians(18 * i - 90)
        star.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    p.add(poly(star, fill=P["gold_l"], stroke=OUT, stroke_width=SW, stroke_linejoin="round"))
    p.add(circle(50, 50, 20, fill="#ffffff"))
    scraps = [(26, 30, -20), (72, 28, 30), (24, 70, 200), (74, 72, 140), (50, 18, 80)]
    for x, y, a in scraps:
        p.add(path("M-8,-3 Q0,-8 8,-3 Q4,3 -2,5 Q-7,3 -8,-3 Z", fill=P["red"], stroke=OUT, stroke_width=2.5,
                   transform="translate(%s %s) rotate(%s)" % (f(x), f(y), f(a))))
    p.save()

    # Rain cloud and drop.
    p = Pic("cloud", 200, 100)
    puffs = [circle(52, 56, 28), circle(92, 40, 34), circle(136, 44, 30), circle(164, 62, 24), circle(36, 70, 20),
             rect(30, 54, 146, 34, 17)]
    p.add(p.shaded(puffs, "#eef2f8", "#b8c3d4", dx=0, dy=10, union=True,
                   light=ellipse(84, 22, 16, 6, fill="#ffffff", fill_opacity=0.8)))
    p.add(path("M84,62 Q89,58 94,62", **stroke(3.0)))
    p.add(path("M108,62 Q113,58 118,62", **stroke(3.0)))
    p.add(path("M96,74 Q101,70 106,74", **stroke(3.0)))
    p.add(ellipse(78, 70, 5, 3, fill=P["pink"], fill_opacity=0.6))
    p.add(ellipse(124, 70, 5, 3, fill=P["pink"], fill_opacity=0.6))
    p.save()

    p = Pic("rain_drop", 16, 24)
    drop = path("M8,1.5 C10,6 14.4,10.5 14.4,15.6 A6.4,6.4 0 0 1 1.6,15.6 C1.6,10.5 6,6 8,1.5 Z")
    p.add(p.shaded(drop, "#6fcdf7", "#3a9ad8", dx=1.5, dy=1.5, width=2.4))
    p.add(ellipse(5.6, 15, 1.4, 2.6, fill="#ffffff", fill_opacity=0.85))
    p.save()

    # Bone.
    p = Pic("bone", 60, 30)
    parts = [circle(11, 10, 6.5), circle(11, 20, 6.5), circle(49, 10, 6.5), circle(49, 20, 6.5), rect(11, 9.5, 38, 11)]
    p.add(p.shaded(parts, "#fff6e4", "#e8cfa8", dx=1.5, dy=3, union=True))
    p.add(path("M16,12.5 L44,12.5", stroke="#ffffff", stroke_width=2.2, stroke_linecap="round", fill="none"))
    p.save()


def build():
    slopes()
    blocks()
    bars()
    round_things()
    fixtures()
    liquids()
    floaters()
