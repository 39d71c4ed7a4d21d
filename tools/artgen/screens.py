# Pictures of the menu, the level select screens and the stamina screen (UI design pixels).
import math
from lib import *
from hud import ui, star_points

P = PAL


def icon(name, body):
    p = Pic(name, 80, 80)
    p.add(body(p) if callable(body) else body)
    return ui(p)


def sound(p):
    cone = poly([(10, 30), (26, 30), (44, 14), (44, 66), (26, 50), (10, 50)])
    s = g(cone, fill="#ffffff", stroke=OUT, stroke_width=SW + 0.5, stroke_linejoin="round")
    for r in (14, 26):
        arc = "M%s,%s A%s,%s 0 0 1 %s,%s" % (f(48), f(40 - r), f(r), f(r), f(48), f(40 + r))
        s += path(arc, fill="none", stroke=OUT, stroke_width=11.0, stroke_linecap="round")
        s += path(arc, fill="none", stroke="#ffffff", stroke_width=5.0, stroke_linecap="round")
    return s


def sound_off(p):
    bar = "M14,14 L66,66"
    s = path(bar, fill="none", stroke=OUT, stroke_width=16.0, stroke_linecap="round")
    s += path(bar, fill="none", stroke=P["red"], stroke_width=9.0, stroke_linecap="round")
    return s


def lock(p):
    shackle = "M26,38 L26,26 A14,14 0 0 1 54,26 L54,38"
    s = path(shackle, fill="none", stroke=OUT, stroke_width=15.0, stroke_linecap="round")
    s += path(shackle, fill="none", stroke=P["steel"], stroke_width=8.0, stroke_linecap="round")
    s += p.shaded(rect(14, 34, 52, 38, 9), P["gold"], P["gold_d"], dx=3, dy=4)
    s += circle(40, 50, 6, fill=OUT) + rect(37, 52, 6, 12, 3, fill=OUT)
    return s


def play(p):
    tri = poly([(22, 12), (66, 40), (22, 68)])
    return g(tri, fill="#ffffff", stroke=OUT, stroke_width=SW + 1, stroke_linejoin="round")


def grid(p):
    cells = "".join(rect(12 + 30 * (i % 2), 12 + 30 * (i // 2), 26, 26, 6) for i in range(4))
    return g(cells, fill="#ffffff", stroke=OUT, stroke_width=SW, stroke_linejoin="round")


def plus(p):
    cross = "M40,14 L40,66 M14,40 L66,40"
    s = path(cross, fill="none", stroke=OUT, stroke_width=20.0, stroke_linecap="round")
    s += path(cross, fill="none", stroke="#ffffff", stroke_width=11.0, stroke_linecap="round")
    return s


def desk(p):
    phone = rect(20, 6, 40, 68, 8)
    s = g(phone, fill="#ffffff", stroke=OUT, stroke_width=SW)
    s += rect(25, 14, 30, 46, 3, fill=P["blue"])
    s += circle(40, 66, 3.5, fill=OUT)
    for i in range(4):
        s += rect(28 + 13 * (i % 2), 20 + 13 * (i // 2), 10, 10, 2.5, fill="#ffffff")
    return s


def more(p):
    s = ""
    for i, c in enumerate((P["red"], P["gold"], P["green"], P["blue"])):
        s += circle(24 + 32 * (i % 2), 24 + 32 * (i // 2), 13, fill=c, stroke=OUT, stroke_width=SW)
    return s


def info(p):
    s = circle(40, 40, 30, fill="#ffffff", stroke=OUT, stroke_width=SW)
    s += circle(40, 24, 5.5, fill=OUT) + rect(35, 34, 10, 28, 4, fill=OUT)
    return s


def check(p):
    tick = "M16,42 L34,60 L66,20"
    s = path(tick, fill="none", stroke=OUT, stroke_width=18.0, stroke_linecap="round", stroke_linejoin="round")
    s += path(tick, fill="none", stroke=P["green"], stroke_width=10.0, stroke_linecap="round", stroke_linejoin="round")
    return s


def chest():
    p = Pic("chest", 160, 140)
    lid = path("M14,62 L14,44 Q14,18 40,18 L120,18 Q146,18 146,44 L146,62 Z")
    body = rect(14, 60, 132, 70, 10)
    p.add(p.shaded([body], P["wood"], P["wood_d"], dx=4, dy=5))
    p.add(p.shaded([lid], P["wood_l"], P["wood"], dx=4, dy=5))
    for x in (34, 114):
        p.add(rect(x, 18, 14, 112, 3, fill=P["gold"], stroke=OUT, stroke_width=3.0))
    p.add(rect(66, 52, 28, 30, 6, fill=P["gold"], stroke=OUT, stroke_width=SW))
    p.add(circle(80, 64, 4, fill=OUT))
    ui(p)

    p = Pic("chest_glow", 240, 240)
    glow = p.rad(120, 120, 120, [(0, "#fff6b0", 0.95), (0.55, "#ffd84d", 0.45), (1, "#ffd84d", 0)])
    rays = ""
    for i in range(12):
        a0, a1 = math.radians(30 * i - 6), math.radians(30 * i + 6)
        rays += poly([(120, 120), (120 + 118 * math.cos(a0), 120 + 118 * math.sin(a0)),
                      (120 + 118 * math.cos(a1), 120 + 118 * math.sin(a1))])
    p.add(g(rays, fill="#fff3a0", fill_opacity=0.55))
    p.add(circle(120, 120, 120, fill=glow))
    ui(p)


def cover_blank():
    # Where a level has no generated cover: a plain board-coloured card; the level number sits on it.
    # The shape of the cover area of a level card (290 x 230).
    p = Pic("cover_blank", 290, 230)
    sky = p.lin(0, 0, 0, 230, [(0, "#8fd3fb"), (0.7, "#d9f2fe"), (1, "#fff3dc")])
    p.add(rect(0, 0, 290, 230, 24, fill=sky))
    p.add(path("M0,170 Q80,150 150,168 Q220,186 290,162 L290,206 Q290,230 266,230 L24,230 Q0,230 0,206 Z",
               fill=P["grass"]))
    ui(p)


def cards():
    p = Pic("level_card", 320, 320)
    p.add(rect(SW / 2, SW / 2, 320 - SW, 320 - SW, 34, fill=P["cream"], stroke=OUT, stroke_width=SW))
    p.add(rect(14, 10, 292, 10, 5, fill="#ffffff", fill_opacity=0.8))
    ui(p)

    p = Pic("level_lock", 290, 230)
    p.add(rect(0, 0, 290, 230, 24, fill="#2b2230", fill_opacity=0.62))
    ui(p)

    p = Pic("list_dot", 160, 120)
    p.add(rect(SW / 2, SW / 2, 160 - SW, 120 - SW, 30, fill="#ffffff", stroke=OUT, stroke_width=SW))
    ui(p)
    for name, colour in (("list_passed", P["green"]), ("list_now", P["gold"])):
        p = Pic(name, 160, 120)
        p.add(rect(SW / 2, SW / 2, 160 - SW, 120 - SW, 30, fill=colour, stroke=OUT, stroke_width=SW))
        p.add(rect(16, 8, 128, 10, 5, fill="#ffffff", fill_opacity=0.5))
        ui(p)


def menu_title():
    p = Pic("menu_banner", 620, 160)
    p.add(path("M30,40 L590,40 L620,100 L590,160 L30,160 L0,100 Z", fill=P["red_d"], stroke=OUT, stroke_width=SW))
    p.add(rect(40, 10, 540, 120, 40, fill=P["red"], stroke=OUT, stroke_width=SW))
    p.add(rect(70, 20, 480, 14, 7, fill="#ffffff", fill_opacity=0.45))
    ui(p)


def power_bar():
    p = Pic("power_slot", 140, 140)
    p.add(circle(70, 70, 64, fill="#f4e2c6", stroke=OUT, stroke_width=SW))
    p.add(p.shaded(poly([(76, 22), (40, 74), (64, 74), (56, 116), (100, 56), (74, 56)]), "#d8cbb6", "#c2b39c",
                   dx=3, dy=3))
    ui(p)
    p = Pic("power_track", 480, 40)
    p.add(rect(SW / 2, SW / 2, 480 - SW, 40 - SW, 18, fill="#6b4f3c", stroke=OUT, stroke_width=SW))
    ui(p)
    p = Pic("power_fill", 160, 30)
    grad = p.lin(0, 0, 0, 30, [(0, "#ffe97a"), (1, "#ff9a1f")])
    p.add(rect(0, 0, 160, 30, 14, fill=grad))
    ui(p)


def build():
    for name, body in (("icon_sound", sound), ("icon_sound_off", sound_off), ("icon_lock", lock), ("icon_play", play),
                       ("icon_grid", grid), ("icon_plus", plus), ("icon_desk", desk), ("icon_more", more),
                       ("icon_info", info), ("icon_check", check)):
        icon(name, body)
    chest()
    cover_blank()
    cards()
    menu_title()
    power_bar()
