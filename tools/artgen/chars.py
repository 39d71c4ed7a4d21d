# Characters: the dog in ten skins, the master, the bees.
import math
from lib import *

P = PAL
NOSE = "#2b1d14"
TEAR = "#7fd3ff"
BLUSH = "#ff8a8a"

SKINS = {
    1: dict(base="#f29a4a", shade="#d77a2e", belly="#fff3df", ears="pointy", ear="#f29a4a", ear_shade="#d77a2e",
            pattern="shiba", neck="collar", neck_col=P["red"]),
    2: dict(base="#fbf8f3", shade="#dcd3c6", belly="#ffffff", ears="floppy", ear="#453a3c", ear_shade="#2e2628",
            pattern="spots", neck="collar", neck_col=P["blue"]),
    3: dict(base="#f6c65b", shade="#dba23c", belly="#fde7b0", ears="floppy", ear="#e0a23f", ear_shade="#bf8228",
            pattern=None, neck="bandana", neck_col=P["blue"]),
    4: dict(base="#8e98aa", shade="#6f788b", belly="#ffffff", ears="pointy", ear="#8e98aa", ear_shade="#6f788b",
            pattern="husky", neck="collar", neck_col="#ff9f43", eyes="blue"),
    5: dict(base="#9a6240", shade="#7a4a2e", belly="#dcaa80", ears="floppy", ear="#6e4128", ear_shade="#55301c",
            pattern=None, neck="bowtie", neck_col=P["gold"]),
    6: dict(base="#f9b3cc", shade="#e58bab", belly="#ffe6ee", ears="fluffy", ear="#f9b3cc", ear_shade="#e58bab",
            pattern=None, neck="collar", neck_col="#9b6bd6", head="puff"),
    7: dict(base="#5e5864", shade="#48434f", belly="#a19ba8", ears="floppy", ear="#423d48", ear_shade="#302c35",
            pattern=None, neck="scarf", neck_col=P["red"], eye_ring=True),
    8: dict(base="#8fdcc0", shade="#62bf9f", belly="#e9fff6", ears="pointy", ear="#8fdcc0", ear_shade="#62bf9f",
            pattern=None, neck="collar", neck_col="#ff7eb6", head="party"),
    9: dict(base="#8ccaf2", shade="#5fa7d8", belly="#e6f6ff", ears="floppy", ear="#5fa7d8", ear_shade="#4488bb",
            pattern=None, neck="cape", neck_col=P["red"], head="mask"),
    10: dict(base="#c2a8ec", shade="#9f83d0", belly="#f3ecff", ears="pointy", ear="#c2a8ec", ear_shade="#9f83d0",
             pattern=None, neck="collar", neck_col=P["gold"], head="crown"),
}

HEAD = ellipse(50, 42, 33, 27)
BODY = path("M27,98.25 C23,82 30,66 50,65 C70,66 77,82 73,98.25 Z")


def bone_shape(p, cx, cy, scale, angle):
    k = scale
    parts = [circle(-19 * k, -5 * k, 6.5 * k), circle(-19 * k, 5 * k, 6.5 * k), circle(19 * k, -5 * k, 6.5 * k),
             circle(19 * k, 5 * k, 6.5 * k), rect(-19 * k, -5.5 * k, 38 * k, 11 * k)]
    return g(p.shaded(parts, "#fff6e4", "#e8cfa8", dx=1, dy=2, union=True, width=2.6),
             transform="translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(angle)))


def ear_shapes(kind):
    if kind == "pointy":
        return path("M19,36 Q16,15 24,5.5 Q36,10 45,21 Z"), path("M24,29 Q23,18 27,12 Q34,15 39,21 Z")
    if kind == "floppy":
        return path("M28,21 Q12,16 8.5,33 Q6.5,50 13.5,59 Q20,63 24,55 Q28,42 34,27 Z"), None
    return None, None


def face(p, skin, mood):
    s = []
    ring = skin.get("eye_ring")
    blue = skin.get("eyes") == "blue"
    eye_col = OUT
    # brows and eyes; dark coats get pale eye patches so every face reads
    if ring:
        for x in (38, 62):
            s.append(ellipse(x, 41, 7.5, 8, fill="#ffffff", fill_opacity=0.85))
    if mood in ("idle",):
        for x in (38, 62):
            if blue:
                s.append(ellipse(x, 41, 5, 6, fill="#5cc0ff", stroke=OUT, stroke_width=2.2))
                s.append(ellipse(x, 42, 2.4, 3.2, fill=OUT))
            else:
                s.append(ellipse(x, 41, 4.6, 5.6, fill=eye_col))
            s.append(circle(x + 1.6, 39, 1.8, fill="#ffffff"))
    elif mood == "hurt":
        s.append(path("M33,36.5 L41.5,41.5 L33,46.5", **stroke()))
        s.append(path("M67,36.5 L58.5,41.5 L67,46.5", **stroke()))
    elif mood == "cry":
        s.append(path("M31,32.5 L42,29", **stroke(3.0)))
        s.append(path("M69,32.5 L58,29", **stroke(3.0)))
        s.append(path("M32,39 Q38,45 44,39", **stroke()))
        s.append(path("M56,39 Q62,45 68,39", **stroke()))
    elif mood == "happy":
        s.append(path("M32.5,43 Q38,36 43.5,43", **stroke()))
        s.append(path("M56.5,43 Q62,36 67.5,43", **stroke()))
    # cheeks
    br = 1.35 if mood == "happy" else 1.0
    s.append(ellipse(26.5, 53, 5 * br, 3 * br, fill=BLUSH, fill_opacity=0.55))
    s.append(ellipse(73.5, 53, 5 * br, 3 * br, fill=BLUSH, fill_opacity=0.55))
    # mouth
    if mood == "idle":
        s.append(path("M50,55 L50,58 M43.5,57.5 Q47,62 50,58 Q53,62 56.5,57.5", **stroke(3.0)))
    elif mood == "hurt":
        s.append(path("M44,59 Q50,55 56,59 Q56.5,67 50,67.5 Q43.5,67 44,59 Z", fill="#7a2e2e", stroke=OUT,
                      stroke_width=3.0, stroke_linejoin="round"))
        s.append(path("M46.5,64.5 Q50,62 53.5,64.5 Q52,66.5 50,66.5 Q48,66.5 46.5,64.5 Z", fill="#ff8fa0"))
    elif mood == "cry":
        s.append(path("M40.5,58 Q50,53 59.5,58 Q58.5,71.5 50,71.5 Q41.5,71.5 40.5,58 Z", fill="#7a2e2e", stroke=OUT,
                      stroke_width=3.0, stroke_linejoin="round"))
        s.append(path("M44,67 Q50,63 56,67 Q54,70 50,70 Q46,70 44,67 Z", fill="#ff8fa0"))
    # nose last so it sits over the mouth's top
    s.append(path("M44.5,49 Q50,46.5 55.5,49 Q55,54 50,55.5 Q45,54 44.5,49 Z", fill=NOSE, stroke=OUT,
                  stroke_width=1.5, stroke_linejoin="round"))
    s.append(ellipse(48, 49.6, 2, 1.1, fill="#ffffff", fill_opacity=0.8))
    if mood == "cry":
        for x, sgn in ((37, -1), (63, 1)):
            s.append(path("M%s,43 L%s,43 Q%s,57 %s,67 Q%s,70.5 %s,67 Q%s,57 %s,43 Z" % (
                f(x - 3), f(x + 3), f(x + 3 + sgn * 1), f(x + 1.5 + sgn * 2), f(x + sgn * 2), f(x - 1.5 + sgn * 2),
                f(x - 3 + sgn * 1), f(x - 3)), fill=TEAR, stroke=OUT, stroke_width=2.2, stroke_linejoin="round"))
            s.append(ellipse(x - 0.5 + sgn, 52, 0.9, 3, fill="#ffffff", fill_opacity=0.9))
    return "".join(s)


def pattern_head(skin):
    k = skin.get("pattern")
    if k == "shiba":
        return (ellipse(31, 55, 11, 9, fill=skin["belly"]) + ellipse(69, 55, 11, 9, fill=skin["belly"]) +
                ellipse(37, 31.5, 3.2, 2.2, fill=skin["belly"]) + ellipse(63, 31.5, 3.2, 2.2, fill=skin["belly"]))
    if k == "spots":
        return "".join(circle(x, y, r, fill="#3d3335") for x, y, r in ((30, 27, 4.2), (64, 22, 3.2), (74, 43, 3.8),
                                                                       (56, 30, 2.4), (24, 44, 2.6)))
    if k == "husky":
        return (path("M16,49 Q28,35 41,40 Q50,29 59,40 Q72,35 84,49 Q80,70 50,71 Q20,70 16,49 Z", fill="#ffffff") +
                ellipse(37, 31, 3.4, 2.3, fill="#ffffff") + ellipse(63, 31, 3.4, 2.3, fill="#ffffff"))
    return ""


def pattern_body(skin):
    if skin.get("pattern") == "spots":
        return "".join(circle(x, y, r, fill="#3d3335") for x, y, r in ((35, 78, 3.8), (64, 84, 3.4), (58, 71, 2.6),
                                                                       (30, 92, 2.4)))
    return ""


def neck(p, skin):
    kind, col = skin.get("neck"), skin.get("neck_col")
    s = []
    if kind in ("collar", "scarf"):
        band = path("M33,70 Q50,78 67,70 L66.5,76 Q50,84 33.5,76 Z")
        s.append(g(band, fill=col, stroke=OUT, stroke_width=3.0, stroke_linejoin="round"))
        s.append(path("M36,72.5 Q50,79 64,72.5", fill="none", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.5))
        if kind == "collar":
            s.append(circle(50, 81.5, 3.8, fill=P["gold"], stroke=OUT, stroke_width=2.2))
        else:
            s.append(path("M58,77 L67,92 L60,95 L54,79 Z", fill=col, stroke=OUT, stroke_width=3.0, stroke_linejoin="round"))
            s.append(path("M58.5,86 L64,84.5 M60.5,90 L66,88.5", stroke="#ffffff", stroke_width=1.6, stroke_opacity=0.6, fill="none"))
    elif kind == "bandana":
        tri = path("M32,70 Q50,78 68,70 L51,92 Q50,93.5 49,92 Z")
        s.append(g(tri, fill=col, stroke=OUT, stroke_width=3.0, stroke_linejoin="round"))
        for x, y in ((42, 77), (55, 78), (49, 85), (60, 73.5), (38, 73)):
            s.append(circle(x, y, 1.6, fill="#ffffff"))
    elif kind == "bowtie":
        s.append(path("M50,76 L38,69.5 Q36,76 38,82.5 Z", fill=col, stroke=OUT, stroke_width=3.0, stroke_linejoin="round"))
        s.append(path("M50,76 L62,69.5 Q64,76 62,82.5 Z", fill=col, stroke=OUT, stroke_width=3.0, stroke_linejoin="round"))
        s.append(circle(50, 76, 4, fill=P["gold_d"], stroke=OUT, stroke_width=2.6))
    elif kind == "cape":
        s.append(path("M36,71 Q50,77 64,71 L64,75 Q50,82 36,75 Z", fill=col, stroke=OUT, stroke_width=3.0,
                      stroke_linejoin="round"))
        s.append(circle(50, 78, 3.6, fill=P["gold"], stroke=OUT, stroke_width=2.2))
    return "".join(s)


def cape_back(skin):
    if skin.get("neck") != "cape":
        return ""
    return path("M33,70 Q50,76 67,70 Q80,84 86,98.25 L14,98.25 Q20,84 33,70 Z", fill=skin["neck_col"], stroke=OUT,
                stroke_width=SW, stroke_linejoin="round") + \
        path("M20,95 Q24,86 30,80", stroke="#ffffff", stroke_width=2.0, stroke_opacity=0.35, fill="none")


def head_top(p, skin):
    kind = skin.get("head")
    if kind == "party":
        hat = poly([(44, 20), (64, 16.5), (57.5, 5.5)])
        cp = p.clip(hat)
        s = g(hat, fill=P["gold"])
        s += g(path("M45,14 L64,10 M46,20 L66,16", stroke="#ff7eb6", stroke_width=4.0, fill="none"), clip_path=cp)
        s += g(hat, **stroke(3.0))
        s += circle(57.5, 5, 3.2, fill="#ff7eb6", stroke=OUT, stroke_width=2.2)
        return s
    if kind == "crown":
        crown = poly([(36, 20), (35, 8), (43, 13.5), (50, 4), (57, 13.5), (65, 8), (64, 20)])
        s = p.shaded(crown, P["gold"], P["gold_d"], dx=2, dy=2, width=3.0)
        s += circle(50, 15.5, 2.8, fill=P["red"], stroke=OUT, stroke_width=1.8)
        for x, y in ((35, 8), (50, 4), (65, 8)):
            s += circle(x, y, 2.2, fill="#ffffff", stroke=OUT, stroke_width=1.6)
        return s
    if kind == "puff":
        puff = [circle(50, 16, 9), circle(42, 19, 6.5), circle(58, 19, 6.5)]
        s = p.shaded(puff, skin["base"], skin["shade"], dx=1.5, dy=2.5, union=True, width=3.0)
        s += path("M60,10 L67,5.5 L68,14 Z", fill=P["red"], stroke=OUT, stroke_width=2.4, stroke_linejoin="round")
        s += path("M60,10 L54,3.5 L52,12 Z", fill=P["red"], stroke=OUT, stroke_width=2.4, stroke_linejoin="round")
        s += circle(59.5, 10, 2.6, fill=P["red_d"], stroke=OUT, stroke_width=2.0)
        return s
    return ""


def mask_band(skin):
    if skin.get("head") != "mask":
        return ""
    return path("M21,38 Q29,32 38,34 Q50,37.5 62,34 Q71,32 79,38 Q77,48.5 64,48 Q54,47 50,44 Q46,47 36,48 Q23,48.5 21,38 Z",
                fill=skin["neck_col"], stroke=OUT, stroke_width=2.6, stroke_linejoin="round")


def dog(p, skin, anim):
    mood = {"idle0": "idle", "idle1": "idle", "hit1": "hurt", "hit2": "cry", "eat0": "happy", "eat1": "happy"}[anim]
    head_tf = {"idle0": "", "idle1": "translate(0,-1.6)", "hit1": "rotate(-7 50 68)", "hit2": "translate(0,2)",
               "eat0": "translate(0,0.8)", "eat1": "translate(0,2.2)"}[anim]
    body_tf = "translate(0,98.25) scale(1.02,1.045) translate(0,-98.25)" if anim == "idle1" else ""
    out = []
    out.append(cape_back(skin))
    # tail
    tail = path("M68,89 C82,89 90,81 90,70 C90,63.5 84.5,62 83,66.5 C82.5,75 78,80 67,80.5 Z")
    tail_tf = "rotate(-10 70 85)" if anim == "idle1" else ""
    out.append(g(p.shaded(tail, skin["base"], skin["shade"], dx=2, dy=2.5), transform=tail_tf or None))
    # body
    body = p.shaded(BODY, skin["base"], skin["shade"], dx=4, dy=3,
                    light=ellipse(50, 86, 13, 12, fill=skin["belly"]) + pattern_body(skin))
    paws = ellipse(40, 93.2, 8.5, 4.8), ellipse(60, 93.2, 8.5, 4.8)
    body += "".join(p.shaded(pw, skin["belly"] if skin.get("pattern") in ("shiba", "husky") else skin["base"],
                             skin["shade"], dx=1, dy=2) for pw in paws)
    body += path("M40,91.5 L40,95 M60,91.5 L60,95", stroke=OUT, stroke_width=1.8,
                 stroke_linecap="round", fill="none", stroke_opacity=0.7)
    body += neck(p, skin)
    out.append(g(body, transform=body_tf or None))
    # head
    h = []
    ear, inner = ear_shapes(skin["ears"])
    if skin["ears"] == "pointy":
        for mirror in ("", "translate(100,0) scale(-1,1)"):
            h.append(g(p.shaded(ear, skin["ear"], skin["ear_shade"], dx=2, dy=2),
                       path(inner.split('"')[1], fill="#ffb3a7"), transform=mirror or None))
    h.append(p.shaded(HEAD, skin["base"], skin["shade"], dx=4, dy=4,
                      light=pattern_head(skin) + ellipse(50, 55.5, 15.5, 11, fill=skin["belly"]) +
                      ellipse(36, 24, 10, 4.5, fill="#ffffff", fill_opacity=0.3, transform="rotate(-15 36 24)")))
    if skin["ears"] == "floppy":
        droop = "rotate(12 28 24)" if mood == "cry" else ""
        for mirror in ("", "translate(100,0) scale(-1,1)"):
            h.append(g(g(p.shaded(ear, skin["ear"], skin["ear_shade"], dx=2, dy=2.5), transform=droop or None),
                       transform=mirror or None))
    elif skin["ears"] == "fluffy":
        for mirror in ("", "translate(100,0) scale(-1,1)"):
            tufts = [circle(17, 34, 8), circle(12.5, 44, 8.5), circle(15, 54.5, 8), circle(21, 27, 6)]
            h.append(g(p.shaded(tufts, skin["ear"], skin["ear_shade"], dx=1.5, dy=2.5, union=True, width=3.0),
                       transform=mirror or None))
    h.append(mask_band(skin))
    h.append(face(p, skin, mood))
    h.append(head_top(p, skin))
    if anim in ("eat0", "eat1"):
        h.append(ellipse(50, 60, 7, 4.5, fill="#7a2e2e", stroke=OUT, stroke_width=2.4))
        h.append(bone_shape(p, 50 if anim == "eat0" else 51, 61.5 if anim == "eat0" else 62.5, 0.82,
                            -8 if anim == "eat0" else 7))
    out.append(g("".join(h), transform=head_tf or None))
    # effects
    if anim == "hit1":
        out.append(path("M82,13 C84,17.5 86.5,20 86.5,23.5 A4.5,4.5 0 0 1 77.5,23.5 C77.5,20 80,17.5 82,13 Z",
                        fill=TEAR, stroke=OUT, stroke_width=2.2, stroke_linejoin="round"))
        out.append(path("M11,17 L17,21 M15,8 L19,15.5 M6,27 L13.5,28", stroke=OUT, stroke_width=3.0,
                        stroke_linecap="round", fill="none"))
    if anim == "eat1":
        for x, y in ((30, 70), (71, 68), (75, 75), (26, 76)):
            out.append(circle(x, y, 2, fill="#fff6e4", stroke=OUT, stroke_width=1.5))
    return "".join(out)


def dogs():
    for n, skin in SKINS.items():
        for anim in ("idle0", "idle1", "hit1", "hit2", "eat0", "eat1"):
            p = Pic("dog%d_%s" % (n, anim), 100, 100)
            p.add(dog(p, skin, anim))
            p.save()
        # The template's still picture of the skin: the first idle frame.
        p = Pic("dog_skin%d" % n, 100, 100)
        p.add(dog(p, skin, "idle0"))
        p.save()

    # Death picture, the same for every skin: lying flat with a halo.
    p = Pic("dog_died", 100, 100)
    base, shade, belly = "#efe6da", "#cfc1ae", "#ffffff"
    p.add(p.shaded(path("M80,90 C90,92 97,86 96,78 C95.5,74 92,74 91,77 C90,82 86,84 80,83 Z"), base, shade, dx=1, dy=2))
    p.add(p.shaded(ellipse(58, 84, 34, 13), base, shade, dx=3, dy=3))
    for x in (24, 44):
        p.add(p.shaded(ellipse(x, 93, 10, 4.8), base, shade, dx=1, dy=2))
    p.add(p.shaded(ellipse(34, 70, 27, 21), base, shade, dx=3, dy=3,
                   light=ellipse(34, 80, 13, 8.5, fill=belly)))
    p.add(p.shaded(path("M18,56 Q6,58 5,70 Q5,80 12,82 Q18,80 19,72 Q20,64 24,58 Z"), "#d8c8b3", "#bfae98", dx=1.5, dy=2))
    p.add(p.shaded(path("M50,56 Q62,58 63,70 Q63,80 56,82 Q50,80 49,72 Q48,64 44,58 Z"), "#d8c8b3", "#bfae98", dx=1.5, dy=2))
    for x in (26, 42):
        p.add(path("M%s,63 l6,6 M%s,63 l-6,6" % (f(x - 3), f(x + 3)), **stroke(3.0)))
    p.add(path("M30.5,75 Q34,72.5 37.5,75 Q37,78.5 34,79.5 Q31,78.5 30.5,75 Z", fill=NOSE))
    p.add(path("M34,79.5 L34,82 M28,82 Q31,85 34,82 Q37,85 40,82", **stroke(2.6)))
    p.add(path("M36,83.5 Q36,90 40,90 Q44,90 43,84 Z", fill="#ff8fa0", stroke=OUT, stroke_width=2.2, stroke_linejoin="round"))
    p.add(ellipse(34, 36, 15, 4.6, fill="none", stroke=OUT, stroke_width=7.5))
    p.add(ellipse(34, 36, 15, 4.6, fill="none", stroke=P["gold"], stroke_width=3.5))
    for x, y, r in ((66, 44, 4), (76, 36, 2.6), (60, 30, 2.2)):
        p.add(circle(x, y, r, fill="#ffffff", fill_opacity=0.85, stroke=OUT, stroke_width=1.6))
    p.save()


def master_pic(name, mood):
    p = Pic(name, 100, 100)
    skin, skin_d = (P["skin"], P["skin_d"]) if mood != "died" else ("#eadcd2", "#cdb9ab")
    shirt, shirt_d = "#ff8a5b", "#e2653a"
    pants, pants_d = "#4f7fd8", "#3a62b0"
    for x in (41, 59):
        p.add(p.shaded(ellipse(x, 95, 8.5, 3.5), "#6d4c41", "#4e342e", dx=1, dy=1))
    for x in (38, 54):
        p.add(p.shaded(rect(x, 78, 8, 15, 3), pants, pants_d, dx=1.5, dy=0))
    # arms behind the shirt's sides
    for pts, hand in (("M37,63 Q28.5,70 27,80", (27, 81.5)), ("M63,63 Q71.5,70 73,80", (73, 81.5))):
        p.add(path(pts, fill="none", stroke=OUT, stroke_width=14.0, stroke_linecap="round"))
        p.add(path(pts, fill="none", stroke=shirt_d, stroke_width=7.0, stroke_linecap="round"))
        p.add(p.shaded(circle(hand[0], hand[1], 4.8), skin, skin_d, dx=1, dy=1.5, width=3.0))
    shirt_shape = path("M33,84 Q31,65 38,60.5 Q50,56.5 62,60.5 Q69,65 67,84 Q50,87 33,84 Z")
    p.add(p.shaded(shirt_shape, shirt, shirt_d, dx=3, dy=2,
                   light=rect(30, 70, 40, 5, 0, fill="#ffffff", fill_opacity=0.55)))
    p.add(path("M44,59.5 Q50,64.5 56,59.5", **stroke(3.0)))
    # head
    for x in (28.5, 71.5):
        p.add(p.shaded(circle(x, 38, 5), skin, skin_d, dx=1, dy=1.5, width=3.0))
    p.add(p.shaded(circle(50, 36, 22), skin, skin_d, dx=3, dy=3))
    hair = path("M27.5,37 Q25,12.5 50,11 Q75,12.5 72.5,37 Q70,26 61,23.5 Q55,30 44,26.5 Q35,26 29.5,33 Z")
    p.add(p.shaded(hair, "#8a5530", "#6a3d20", dx=2, dy=2.5,
                   light=path("M36,17 Q44,13 52,14", stroke="#ffffff", stroke_width=3.0, stroke_opacity=0.35,
                              fill="none", stroke_linecap="round")))
    p.add(path("M47,12 Q49,4 57,6.5 Q52,8 52,12", fill="#8a5530", stroke=OUT, stroke_width=3.0, stroke_linejoin="round"))
    # face
    p.add(ellipse(38, 45, 4.5, 2.7, fill=BLUSH, fill_opacity=0.5 if mood != "died" else 0.2))
    p.add(ellipse(62, 45, 4.5, 2.7, fill=BLUSH, fill_opacity=0.5 if mood != "died" else 0.2))
    if mood == "idle":
        for x in (42, 58):
            p.add(ellipse(x, 38.5, 3.2, 4, fill=OUT))
            p.add(circle(x + 1.1, 37, 1.3, fill="#ffffff"))
        p.add(path("M44.5,47.5 Q50,52.5 55.5,47.5", **stroke(3.0)))
    elif mood == "cry":
        p.add(path("M37,31.5 L45,29.5 M63,31.5 L55,29.5", **stroke(2.8)))
        p.add(path("M37.5,37.5 Q42,41.5 46.5,37.5 M53.5,37.5 Q58,41.5 62.5,37.5", **stroke(3.0)))
        p.add(path("M43.5,47 Q50,43 56.5,47 Q56,54.5 50,54.5 Q44,54.5 43.5,47 Z", fill="#7a2e2e", stroke=OUT,
                   stroke_width=2.8, stroke_linejoin="round"))
        for x, sgn in ((41, -1), (59, 1)):
            p.add(path("M%s,40 L%s,40 Q%s,50 %s,58 Q%s,60.5 %s,58 Q%s,50 %s,40 Z" % (
                f(x - 2.5), f(x + 2.5), f(x + 2.5 + sgn), f(x + 1.5 + sgn * 2), f(x + sgn * 2), f(x - 1.5 + sgn * 2),
                f(x - 2.5 + sgn), f(x - 2.5)), fill=TEAR, stroke=OUT, stroke_width=2.0, stroke_linejoin="round"))
    else:
        for x in (42, 58):
            p.add(path("M%s,35 l6,6 M%s,35 l-6,6" % (f(x - 3), f(x + 3)), **stroke(2.8)))
        p.add(path("M43,49 Q46.5,46 50,49 Q53.5,52 57,49", **stroke(2.8)))
        p.add(ellipse(50, 5.5, 15, 3.8, fill="none", stroke=OUT, stroke_width=7.0))
        p.add(ellipse(50, 5.5, 15, 3.8, fill="none", stroke=P["gold"], stroke_width=3.2))
    p.save()


def bee_pic(name, size, kind, frame):
    """Top view, head up: the bee turns its up axis toward where it flies."""
    p = Pic(name, size, size)
    s = size / 50.0
    w = (3.5 if kind == "big" else 3.0) / s
    body_col, body_d = {"small": ("#ffd23f", "#eaa41c"), "big": ("#ffa630", "#e0781a"),
                        "died": ("#d8cfa8", "#b3a983")}[kind]
    wing = "#e8f7ff" if kind != "died" else "#e2e2e2"
    out = []
    if kind == "died":
        for x, y, r in ((12, 14, 6), (40, 12, 5), (42, 38, 6), (9, 36, 5)):
            out.append(circle(x, y, r, fill="#ffffff", fill_opacity=0.6))
    cx, cy, (rx, ry), ang = (12.5, 20, (10.5, 6.5), -20) if frame == 1 else (14, 28.5, (9.5, 5.5), 28)
    for mirror in ("", "translate(50,0) scale(-1,1)"):
        wing_el = ellipse(cx, cy, rx, ry, transform="rotate(%s %s %s)" % (f(ang), f(cx), f(cy)))
        out.append(g(g(wing_el, fill=wing, fill_opacity=0.92, stroke=OUT, stroke_width=w),
                     path("M%s,%s L%s,%s" % (f(cx + 6 * math.cos(math.radians(ang))), f(cy + 6 * math.sin(math.radians(ang))),
                                             f(cx - 5 * math.cos(math.radians(ang))), f(cy - 5 * math.sin(math.radians(ang)))),
                          stroke="#9ccfe8", stroke_width=1.4 / s, stroke_linecap="round", fill="none"),
                     transform=mirror or None))
    # stinger, abdomen with stripes
    stinger = poly([(22, 42), (28, 42), (25, 49 if kind == "big" else 48)])
    out.append(g(stinger, fill=OUT, stroke=OUT, stroke_width=w * 0.6, stroke_linejoin="round"))
    abd = ellipse(25, 31, 10.5, 12.5)
    stripes = [(25.5, 4.2), (33.5, 4.2)] if kind != "big" else [(23.5, 3.6), (30, 3.6), (36.5, 3.6)]
    light = "".join(rect(10, y, 30, hgt, 0, fill=OUT) for y, hgt in stripes)
    light += ellipse(20.5, 25, 3, 2, fill="#ffffff", fill_opacity=0.55)
    out.append(p.shaded(abd, body_col, body_d, dx=2, dy=2, light=light, width=w))
    # head and antennae
    for mirror in ("", "translate(50,0) scale(-1,1)"):
        out.append(g(path("M22,9 Q19.5,4.5 16.5,4", fill="none", stroke=OUT, stroke_width=w * 0.8, stroke_linecap="round"),
                     circle(16.5, 4, 2, fill=OUT), transform=mirror or None))
    out.append(p.shaded(circle(25, 15.5, 8.5), body_col, body_d, dx=1.5, dy=1.5, width=w))
    if kind == "died":
        for x in (21.5, 28.5):
            out.append(path("M%s,12 l3.6,3.6 M%s,12 l-3.6,3.6" % (f(x - 1.8), f(x + 1.8)),
                            stroke=OUT, stroke_width=w * 0.7, stroke_linecap="round", fill="none"))
    else:
        for x in (21.5, 28.5):
            out.append(ellipse(x, 14, 2.4, 3.1, fill=OUT))
            out.append(circle(x + 0.7, 13, 0.9, fill="#ffffff"))
        if kind == "big":
            out.append(path("M17.5,9.5 L23.5,11.8 M32.5,9.5 L26.5,11.8", stroke=OUT, stroke_width=w * 0.75,
                            stroke_linecap="round", fill="none"))
    p.add(g("".join(out), transform="scale(%s)" % f(s)))
    return p.save()


def bees():
    for frame in (1, 2):
        bee_pic("bee_small_%d" % frame, 50, "small", frame)
        bee_pic("bee_big_%d" % frame, 70, "big", frame)
    bee_pic("bee_died", 60, "died", 2)

    p = Pic("bee_anger", 25, 25)
    piece = "M3,9 Q9,9 9,3"
    for a in (0, 90, 180, 270):
        p.add(g(path(piece, fill="none", stroke=OUT, stroke_width=5.2, stroke_linecap="round"),
                path(piece, fill="none", stroke="#ff4040", stroke_width=2.4, stroke_linecap="round"),
                transform="rotate(%d 12.5 12.5)" % a))
    p.save()


def build():
    dogs()
    master_pic("master", "idle")
    master_pic("master_cry", "cry")
    master_pic("master_died", "died")
    bees()
