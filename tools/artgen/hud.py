# Board background, countdown widget and HUD pictures.
import math
from lib import *

P = PAL
UI = {}  # HUD sprite -> its natural size in UI design pixels (atlas "units")

PLATES = {"orange": ("#ffa94d", "#e9782a"), "green": ("#7fd65a", "#4fa83c"), "yellow": ("#ffd24d", "#e9a323"),
          "blue": ("#5cc0f7", "#2f8fd4"), "red": ("#ff6f6a", "#d9403f")}


def ui(p):
    UI[p.name] = (p.w, p.h)
    return p.save()


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 / n * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def background():
    p = Pic("board_background", 855, 1520)
    sky = p.lin(0, 0, 0, 1520, [(0, "#8fd3fb"), (0.45, "#cdeefd"), (0.8, "#fff3dc"), (1, "#ffe9c4")])
    p.add(rect(0, 0, 855, 1520, fill=sky))
    # The glow fades out inside the picture: where the sky band above meets it, both are plain sky.
    sun_x, sun_y, glow_r = 690, 230, 220
    glow = p.rad(sun_x, sun_y, glow_r, [(0, "#fffbe6", 0.9), (0.4, "#fff6cf", 0.45), (1, "#fff6cf", 0)])
    p.add(circle(sun_x, sun_y, glow_r, fill=glow))
    p.add(circle(sun_x, sun_y, 70, fill="#fff7d1", fill_opacity=0.9))

    def cloud(x, y, s, op):
        parts = [circle(x, y, 40 * s), circle(x + 45 * s, y - 18 * s, 50 * s), circle(x + 100 * s, y, 38 * s),
                 rect(x - 10 * s, y - 5 * s, 120 * s, 40 * s, 20 * s)]
        return g("".join(parts), fill="#ffffff", fill_opacity=op)

    p.add(cloud(60, 150, 1.0, 0.85), cloud(420, 90, 0.7, 0.7), cloud(560, 420, 0.9, 0.28), cloud(40, 640, 0.8, 0.22),
          cloud(600, 900, 0.75, 0.2), cloud(150, 1110, 0.6, 0.18))
    # faint dots of light over the play area
    for x, y, r in ((140, 420, 18), (700, 700, 14), (330, 820, 10), (520, 1150, 16), (90, 960, 12)):
        p.add(circle(x, y, r, fill="#ffffff", fill_opacity=0.22))
    # hills below the board
    p.add(path("M0,1330 Q180,1250 380,1320 Q560,1380 855,1290 L855,1520 L0,1520 Z", fill="#cdeeb4"))
    p.add(path("M0,1400 Q220,1330 460,1395 Q650,1440 855,1380 L855,1520 L0,1520 Z", fill="#aee08a"))
    p.add(path("M0,1470 Q260,1430 520,1470 Q700,1495 855,1460 L855,1520 L0,1520 Z", fill="#8fd06c"))
    for x, y, c in ((90, 1455, "#ffffff"), (180, 1480, P["gold"]), (640, 1450, "#ffb3c6"), (760, 1485, "#ffffff"),
                    (420, 1490, "#ffb3c6")):
        for i in range(5):
            a = math.radians(72 * i)
            p.add(circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 5, fill=c))
        p.add(circle(x, y, 4, fill=P["gold_d"]))
    p.save()
    # Plain bands in the background's edge colours, for screens taller than the design.
    for name, colour in (("board_background_top", "#8fd3fb"), ("board_background_bottom", "#8fd06c")):
        band = Pic(name, 100, 100)
        band.add(rect(0, 0, 100, 100, fill=colour))
        band.save()


def countdown():
    # UI pictures (the widget is an image with a radial fill): 140 design pixels across.
    p = Pic("timer_badge", 140, 140)
    p.add(p.shaded(circle(70, 70, 67.5), P["cream"], P["cream_d"], dx=3, dy=5))
    p.add(circle(70, 70, 53, fill="none", stroke="#e3cfb2", stroke_width=15.0))
    p.add(circle(70, 70, 44, fill="none", stroke=OUT, stroke_width=2.5, stroke_opacity=0.35))
    ui(p)

    # The ring alone, for a radial fill; it lies exactly over the badge's track.
    p = Pic("timer_ring", 140, 140)
    p.add(circle(70, 70, 53, fill="none", stroke="#ff8a3d", stroke_width=15.0))
    p.add(circle(70, 70, 56.5, fill="none", stroke="#ffc27a", stroke_width=4.0))
    ui(p)


def plate(p, col, size=120):
    top, bottom = PLATES[col]
    h = SW / 2
    s = size / 120
    out = rect(h, 8 * s + h, size - SW, size - 8 * s - SW, 30 * s, fill=bottom, stroke=OUT, stroke_width=SW)
    face = rect(h, h, size - SW, size - 12 * s - SW, 30 * s)
    out += g(face, fill=top, stroke=OUT, stroke_width=SW)
    out += rect(16 * s, 9 * s, size - 32 * s, 14 * s, 7 * s, fill="#ffffff", fill_opacity=0.45)
    return out


# Glyphs are drawn in an 80 x 80 box: white (or coloured) shapes with the dark outline.
def glyph_restart(p):
    cx, cy, r = 40, 42, 22
    t0, t1 = math.radians(-60), math.radians(215)
    x0, y0 = cx + r * math.cos(t0), cy + r * math.sin(t0)
    x1, y1 = cx + r * math.cos(t1), cy + r * math.sin(t1)
    arc = "M%s,%s A%s,%s 0 1 1 %s,%s" % (f(x0), f(y0), f(r), f(r), f(x1), f(y1))
    # the arrowhead at the arc's start points the other way round the circle
    d = (math.sin(t0), -math.cos(t0))
    n = (math.cos(t0), math.sin(t0))
    head = poly([(x0 + d[0] * 15, y0 + d[1] * 15), (x0 + n[0] * 13, y0 + n[1] * 13), (x0 - n[0] * 13, y0 - n[1] * 13)])
    s = path(arc, fill="none", stroke=OUT, stroke_width=19.0, stroke_linecap="round")
    s += g(head, fill=OUT, stroke=OUT, stroke_width=2 * SW, stroke_linejoin="round")
    s += path(arc, fill="none", stroke="#ffffff", stroke_width=10.0, stroke_linecap="round")
    s += g(head, fill="#ffffff")
    return s


def glyph_home(p):
    house = [poly([(10, 40), (40, 12), (70, 40)]), rect(18, 36, 44, 34, 4)]
    s = g("".join(house), fill=OUT, stroke=OUT, stroke_width=2 * SW, stroke_linejoin="round")
    s += g("".join(house), fill="#ffffff")
    s += rect(33, 48, 14, 22, 3, fill=P["blue_d"], stroke=OUT, stroke_width=2.5)
    return s


def glyph_back(p):
    arrow = poly([(10, 40), (38, 14), (38, 30), (68, 30), (68, 50), (38, 50), (38, 66)])
    return g(arrow, fill="#ffffff", stroke=OUT, stroke_width=SW + 1, stroke_linejoin="round")


def glyph_bulb(p):
    s = ""
    for a in (-150, -120, -90, -60, -30):
        r = math.radians(a)
        s += path("M%s,%s L%s,%s" % (f(40 + 30 * math.cos(r)), f(32 + 30 * math.sin(r)), f(40 + 37 * math.cos(r)),
                                     f(32 + 37 * math.sin(r))), stroke=OUT, stroke_width=8.0, stroke_linecap="round", fill="none")
        s += path("M%s,%s L%s,%s" % (f(40 + 30 * math.cos(r)), f(32 + 30 * math.sin(r)), f(40 + 37 * math.cos(r)),
                                     f(32 + 37 * math.sin(r))), stroke="#fff3a0", stroke_width=3.0, stroke_linecap="round", fill="none")
    glass = path("M40,12 C55,12 62,23 62,33 C62,43 53,48 52,56 L28,56 C27,48 18,43 18,33 C18,23 25,12 40,12 Z")
    s += p.shaded(glass, "#fff17a", "#ffc93c", dx=3, dy=3,
                  light=ellipse(31, 25, 5, 7.5, fill="#ffffff", fill_opacity=0.75, transform="rotate(25 31 25)"))
    s += path("M34,55 L34,44 Q40,38 46,44 L46,55", fill="none", stroke="#e79b1c", stroke_width=2.5)
    s += rect(27, 55, 26, 8, 3, fill="#b8c2cc", stroke=OUT, stroke_width=3.0)
    s += rect(29, 62, 22, 7, 3, fill="#98a4b0", stroke=OUT, stroke_width=3.0)
    s += rect(34, 68.5, 12, 5, 2.5, fill=OUT)
    return s


def glyph_video(p, x=0, y=0, k=1.0):
    body = rect(8, 22, 44, 36, 8)
    lens = poly([(50, 34), (72, 22), (72, 58), (50, 46)])
    s = g(body, lens, fill="#ffffff", stroke=OUT, stroke_width=SW / k, stroke_linejoin="round")
    s += circle(20, 33, 4, fill=P["red"])
    return g(s, transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(k)))


def glyph_skip(p):
    tri1 = poly([(8, 18), (38, 40), (8, 62)])
    tri2 = poly([(36, 18), (66, 40), (36, 62)])
    bar = rect(64, 18, 9, 44, 3)
    s = g(tri1, tri2, bar, fill="#ffffff", stroke=OUT, stroke_width=SW + 0.5, stroke_linejoin="round")
    # small video badge at the lower right
    s += circle(62, 62, 16, fill=P["red"], stroke=OUT, stroke_width=SW)
    s += glyph_video(p, 49.5, 50.5, 0.34)
    return s


def glyph_key(p):
    ring = circle(24, 34, 15)
    shaft = rect(34, 29, 38, 10, 3)
    teeth = rect(56, 37, 7, 12, 2), rect(66, 37, 6, 9, 2)
    parts = [ring, shaft] + list(teeth)
    s = p.shaded(parts, P["gold"], P["gold_d"], dx=2, dy=3, union=True)
    s += circle(24, 34, 6, fill="#b4761a", stroke=OUT, stroke_width=3.0)
    s += ellipse(19, 26, 4, 2.4, fill="#ffffff", fill_opacity=0.7, transform="rotate(-30 19 26)")
    return s


def glyph_stamina(p):
    bolt = poly([(46, 6), (16, 46), (36, 46), (30, 74), (64, 30), (43, 30)])
    s = p.shaded(bolt, "#ffe14d", "#f5a623", dx=3, dy=3,
                 light=poly([(42, 14), (26, 38), (32, 38)], fill="#ffffff", fill_opacity=0.7))
    return s


def glyph_coin(p):
    s = p.shaded(circle(40, 40, 32), P["gold"], P["gold_d"], dx=3, dy=4)
    s += circle(40, 40, 23, fill="none", stroke="#e08a14", stroke_width=3.0)
    s += poly(star_points(40, 41, 14, 6), fill="#fff0a8", stroke="#c97a10", stroke_width=2.5, stroke_linejoin="round")
    s += ellipse(27, 24, 6, 3.5, fill="#ffffff", fill_opacity=0.7, transform="rotate(-35 27 24)")
    return s


GLYPHS = {"restart": glyph_restart, "home": glyph_home, "back": glyph_back, "bulb": glyph_bulb, "skip": glyph_skip,
          "video": lambda p: glyph_video(p), "key": glyph_key, "stamina": glyph_stamina, "coin": glyph_coin}

BUTTONS = {"btn_restart": ("orange", "restart"), "btn_home": ("blue", "home"), "btn_back": ("blue", "back"),
           "btn_hint": ("yellow", "bulb"), "btn_skip": ("green", "skip")}


def buttons():
    for col in PLATES:
        p = Pic("btn_plate_" + col, 120, 120)
        p.add(plate(p, col))
        ui(p)
    for name, glyph in GLYPHS.items():
        p = Pic("icon_" + name, 80, 80)
        p.add(glyph(p))
        ui(p)
    for name, (col, glyph) in BUTTONS.items():
        p = Pic(name, 120, 120)
        p.add(plate(p, col))
        p.add(g(GLYPHS[glyph](p), transform="translate(20 14)"))
        ui(p)


def star_pic(name, full):
    p = Pic(name, 100, 100)
    pts = star_points(50, 53, 46, 21)
    star = poly(pts)
    if full:
        p.add(p.shaded(star, "#ffd84d", "#f5a623", dx=4, dy=5,
                       light=poly(star_points(44, 44, 14, 6), fill="#fff6c2", fill_opacity=0.0) +
                       ellipse(38, 36, 8, 4.5, fill="#ffffff", fill_opacity=0.75, transform="rotate(-30 38 36)")))
    else:
        p.add(p.shaded(star, "#8a7766", "#a89584", dx=-3, dy=-4))
    return ui(p)


def stars_and_bar():
    star_pic("star_full", True)
    star_pic("star_empty", False)

    p = Pic("starbar_frame", 560, 64)
    p.add(rect(SW / 2, SW / 2, 560 - SW, 64 - SW, 30, fill=P["cream"], stroke=OUT, stroke_width=SW))
    p.add(rect(10, 6, 540, 8, 4, fill="#ffffff", fill_opacity=0.7))
    p.add(rect(19, 11.5, 522, 41, 20.5, fill="#6b4f3c", stroke=OUT, stroke_width=2.5))
    p.add(rect(24, 15, 512, 6, 3, fill="#000000", fill_opacity=0.18))
    ui(p)

    p = Pic("starbar_fill", 518, 37)
    grad = p.lin(0, 0, 0, 37, [(0, "#ffe97a"), (0.5, "#ffc23c"), (1, "#ff9a1f")])
    p.add(rect(0, 0, 518, 37, 18.5, fill=grad))
    p.add(rect(12, 6, 494, 7, 3.5, fill="#ffffff", fill_opacity=0.6))
    ui(p)


def pointers():
    # Tutorial hand: a white glove with the index finger up; the fingertip is the pointing spot.
    p = Pic("hand_pointer", 120, 140)
    parts = [rect(36, 6, 22, 70, 11), rect(30, 52, 64, 62, 24), rect(55, 50, 19, 30, 9.5), rect(72, 56, 19, 28, 9.5),
             path("M36,74 Q16,64 12,76 Q10,86 30,100 Z")]
    p.add(p.shaded(parts, "#ffffff", "#d9e2ec", dx=4, dy=3, union=True))
    p.add(path("M56.5,53 L56.5,68 M73,59 L73,72", stroke=OUT, stroke_width=3.0, stroke_linecap="round", fill="none"))
    p.add(path("M41,18 Q47,13 53,18", stroke=OUT, stroke_width=2.0, stroke_linecap="round", fill="none", stroke_opacity=0.3))
    cuff = rect(36, 110, 54, 24, 8)
    p.add(p.shaded(cuff, P["blue"], P["blue_d"], dx=2, dy=3))
    ui(p)

    p = Pic("tutorial_arrow", 120, 80)
    curve = "M14,64 Q40,22 82,34"
    p.add(path(curve, fill="none", stroke=OUT, stroke_width=22.0, stroke_linecap="round"))
    # arrowhead along the curve's end direction (82,34) - (40,22)
    dx, dy = 42, 12
    l = math.hypot(dx, dy)
    ux, uy = dx / l, dy / l
    tip = (82 + ux * 26, 34 + uy * 26)
    left = (82 - uy * 20, 34 + ux * 20)
    right = (82 + uy * 20, 34 - ux * 20)
    head = poly([tip, left, right])
    p.add(g(head, fill=OUT, stroke=OUT, stroke_width=2 * SW, stroke_linejoin="round"))
    p.add(path(curve, fill="none", stroke="#ff8a3d", stroke_width=14.0, stroke_linecap="round"))
    p.add(g(head, fill="#ff8a3d"))
    p.add(path("M20,56 Q40,28 70,30", fill="none", stroke="#ffffff", stroke_width=3.0, stroke_linecap="round",
               stroke_opacity=0.6))
    ui(p)


def panels():
    p = Pic("panel", 200, 200)
    p.add(rect(SW / 2, SW / 2, 200 - SW, 200 - SW, 36, fill="#f4e2c6", stroke=OUT, stroke_width=SW))
    p.add(rect(10, 8, 180, 178, 30, fill=P["cream"]))
    p.add(rect(26, 14, 148, 10, 5, fill="#ffffff", fill_opacity=0.8))
    ui(p)

    p = Pic("hud_plate", 240, 80)
    p.add(rect(SW / 2, SW / 2, 240 - SW, 80 - SW, 38, fill="#6b4226", fill_opacity=0.7, stroke=OUT,
               stroke_width=SW, stroke_opacity=0.8))
    p.add(rect(20, 8, 200, 8, 4, fill="#ffffff", fill_opacity=0.25))
    ui(p)

    p = Pic("tip_badge", 36, 36)
    p.add(circle(18, 18, 18 - SW / 2, fill=P["red"], stroke=OUT, stroke_width=SW))
    p.add(ellipse(13, 11.5, 5, 3, fill="#ffffff", fill_opacity=0.75, transform="rotate(-30 13 11.5)"))
    ui(p)


def results():
    # Win: a big green check over a golden burst.
    p = Pic("result_win", 400, 400)
    rays = ""
    for i in range(16):
        a0, a1 = math.radians(22.5 * i - 5), math.radians(22.5 * i + 5)
        rays += poly([(200, 200), (200 + 196 * math.cos(a0), 200 + 196 * math.sin(a0)),
                      (200 + 196 * math.cos(a1), 200 + 196 * math.sin(a1))])
    glow = p.rad(200, 200, 196, [(0, "#fff3b0", 1), (1, "#fff3b0", 0)])
    p.add(g(rays, fill=glow))
    p.add(circle(200, 200, 130, fill="#fff3b0", fill_opacity=0.6))
    for cx, cy, r in ((70, 110, 26), (330, 96, 22), (334, 300, 28), (76, 306, 18)):
        p.add(p.shaded(poly(star_points(cx, cy, r, r * 0.45)), "#ffd84d", "#f5a623", dx=2, dy=2))
    p.add(p.shaded(circle(200, 200, 110), "#7fd65a", "#4fa83c", dx=8, dy=10,
                   light=ellipse(160, 140, 36, 18, fill="#ffffff", fill_opacity=0.35, transform="rotate(-30 160 140)")))
    check = "M140,204 L184,246 L264,156"
    p.add(path(check, fill="none", stroke=OUT, stroke_width=44.0, stroke_linecap="round", stroke_linejoin="round"))
    p.add(path(check, fill="none", stroke="#ffffff", stroke_width=30.0, stroke_linecap="round", stroke_linejoin="round"))
    for x, y, c, a in ((120, 40, P["red"], 20), (290, 36, P["blue"], -30), (380, 200, "#ff7eb6", 40),
                       (24, 200, P["blue"], 10), (210, 370, P["red"], -20), (110, 372, P["gold"], 30)):
        p.add(rect(x - 7, y - 4, 14, 8, 2, fill=c, stroke=OUT, stroke_width=2.5,
                   transform="rotate(%d %s %s)" % (a, f(x), f(y))))
    ui(p)

    # Lose: a broken heart.
    p = Pic("result_lose", 400, 400)
    heart = "M200,330 C130,280 60,230 60,150 C60,100 100,66 145,66 C172,66 190,80 200,100 C210,80 228,66 255,66 C300,66 340,100 340,150 C340,230 270,280 200,330 Z"
    crack = [(200, 100), (184, 150), (214, 190), (186, 236), (208, 280), (200, 330)]
    left_half = "M200,330 C130,280 60,230 60,150 C60,100 100,66 145,66 C172,66 190,80 200,100 " + \
        " ".join("L%s,%s" % (f(x), f(y)) for x, y in crack[1:]) + " Z"
    right_half = "M200,100 C210,80 228,66 255,66 C300,66 340,100 340,150 C340,230 270,280 200,330 " + \
        " ".join("L%s,%s" % (f(x), f(y)) for x, y in reversed(crack[:-1])) + " Z"
    p.add(ellipse(200, 360, 120, 16, fill="#3a2618", fill_opacity=0.15))
    p.add(g(p.shaded(path(left_half), "#ff6f6a", "#d9403f", dx=8, dy=8,
                     light=ellipse(112, 120, 24, 14, fill="#ffffff", fill_opacity=0.45, transform="rotate(-35 112 120)")),
            transform="translate(-16 6) rotate(-8 200 330)"))
    p.add(g(p.shaded(path(right_half), "#ff6f6a", "#d9403f", dx=8, dy=8),
            transform="translate(16 6) rotate(8 200 330)"))
    for x, y, a in ((200, 44, 20), (160, 30, -30), (244, 30, 40)):
        p.add(poly([(x - 7, y + 5), (x, y - 8), (x + 8, y + 6)], fill="#ff6f6a", stroke=OUT, stroke_width=3.0,
                   stroke_linejoin="round", transform="rotate(%d %s %s)" % (a, f(x), f(y))))
    ui(p)


def build():
    background()
    countdown()
    buttons()
    stars_and_bar()
    pointers()
    panels()
    results()
