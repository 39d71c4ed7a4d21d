# Pictures of the win, skin, hint, rating and network screens (UI design pixels).
import os
from lib import *
from hud import ui, star_points

P = PAL

# The roulette's zones along its 300-unit track: where the pointer stops decides the multiplier.
ZONES = [(0, 85, P["green"], "2"), (85, 175, P["blue"], "3"), (175, 245, P["gold"], "4"), (245, 300, P["red"], "5")]


def roulette():
    p = Pic("roulette_bar", 300, 60)
    clip = p.clip(rect(0, 0, 300, 60, 24))
    bands = "".join(rect(a, 0, b - a, 60, 0, fill=c) for a, b, c, _ in ZONES)
    p.add(g(bands, clip_path=clip))
    p.add(rect(4, 6, 292, 10, 5, fill="#ffffff", fill_opacity=0.45))
    for a, _, _, _ in ZONES[1:]:
        p.add(rect(a - 1.5, 0, 3, 60, 0, fill=OUT))
    p.add(rect(SW / 2, SW / 2, 300 - SW, 60 - SW, 24, fill="none", stroke=OUT, stroke_width=SW))
    ui(p)

    p = Pic("roulette_pointer", 40, 52)
    tri = poly([(4, 4), (36, 4), (20, 48)])
    p.add(g(tri, fill="#ffffff", stroke=OUT, stroke_width=SW, stroke_linejoin="round"))
    ui(p)


def sparkle():
    p = Pic("win_sparkle", 120, 120)
    for cx, cy, r in ((60, 60, 46), (20, 24, 14), (100, 96, 12)):
        p.add(poly(star_points(cx, cy, r, r * 0.28, n=4, rot=-90), fill="#fff6b0", stroke=P["gold"], stroke_width=2.5))
    ui(p)


def close_icon():
    p = Pic("icon_close", 80, 80)
    cross = "M20,20 L60,60 M60,20 L20,60"
    p.add(path(cross, fill="none", stroke=OUT, stroke_width=20.0, stroke_linecap="round"))
    p.add(path(cross, fill="none", stroke="#ffffff", stroke_width=11.0, stroke_linecap="round"))
    ui(p)


def share_icon():
    p = Pic("icon_share", 80, 80)
    links = "M22,40 L56,20 M22,40 L56,60"
    p.add(path(links, fill="none", stroke=OUT, stroke_width=14.0, stroke_linecap="round"))
    p.add(path(links, fill="none", stroke="#ffffff", stroke_width=6.0, stroke_linecap="round"))
    for cx, cy in ((22, 40), (56, 20), (56, 60)):
        p.add(circle(cx, cy, 11, fill="#ffffff", stroke=OUT, stroke_width=SW))
    ui(p)


def hint_blank():
    # Where a level has no hint picture yet: an empty board with a question mark.
    p = Pic("hint_blank", 400, 500)
    sky = p.lin(0, 0, 0, 500, [(0, "#8fd3fb"), (0.7, "#d9f2fe"), (1, "#fff3dc")])
    card = p.clip(rect(0, 0, 400, 500, 24))
    p.add(rect(0, 0, 400, 500, 24, fill=sky))
    p.add(g(path("M0,420 Q110,395 210,418 Q300,440 400,410 L400,500 L0,500 Z", fill=P["grass"]), clip_path=card))
    q = "M150,170 Q150,110 200,110 Q250,110 250,165 Q250,200 215,215 Q200,222 200,250 L200,270"
    p.add(path(q, fill="none", stroke=OUT, stroke_width=34.0, stroke_linecap="round", stroke_linejoin="round"))
    p.add(path(q, fill="none", stroke="#ffffff", stroke_width=20.0, stroke_linecap="round", stroke_linejoin="round"))
    p.add(circle(200, 325, 17, fill="#ffffff", stroke=OUT, stroke_width=SW))
    ui(p)


def skin_cards():
    # UI copies of the skins' stills (drawn by chars.py) at the shop's size, so they stay sharp there.
    import re
    for n in range(1, 11):
        src = open(os.path.join(ART, "dog_skin%d.svg" % n)).read()
        inner = re.search(r"<svg[^>]*>(.*)</svg>", src, re.S).group(1)
        inner = inner.replace("dog_skin%d-" % n, "skin_%d-" % n)
        p = Pic("skin_%d" % n, 240, 240)
        p.add('<g transform="scale(2.4)">%s</g>' % inner)
        ui(p)


def build():
    skin_cards()
    roulette()
    sparkle()
    close_icon()
    share_icon()
    hint_blank()
