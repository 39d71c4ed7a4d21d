import sys, os, glob, json
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib, props, chars, hud, screens, boot, rewards
for old in glob.glob(os.path.join(lib.ART, "*.svg")):
    os.remove(old)
props.build()
chars.build()
hud.build()
screens.build()
boot.build()
rewards.build()

# atlas.json: world pictures carry "units"; UI pictures (design pixels) carry none.
BORDERS = {"platform": [14, 14, 30, 14], "crate": [18, 18, 18, 18], "bar_steel": [15, 15, 0, 0],
           "plank": [14, 14, 0, 0], "corner_arm": [14, 14, 0, 0], "panel": [44, 44, 44, 44],
           "hud_plate": [40, 40, 0, 0], "starbar_frame": [34, 34, 0, 0], "starbar_fill": [19, 19, 0, 0],
           "btn_plate_orange": [34, 34, 34, 40], "btn_plate_green": [34, 34, 34, 40],
           "btn_plate_yellow": [34, 34, 34, 40], "btn_plate_blue": [34, 34, 34, 40], "btn_plate_red": [34, 34, 34, 40]}
UNITS = {"wheel_hub": [1.666667, 1.666667]}
import re
atlas = {}
for file in sorted(glob.glob(os.path.join(lib.ART, "*.svg"))):
    name = os.path.basename(file)[:-4]
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', open(file).read()).group(1).split()]
    e = {}
    if name not in hud.UI:
        e["units"] = UNITS.get(name, [round(vb[2] / 100, 4), round(vb[3] / 100, 4)])
    if name in BORDERS:
        e["border"] = BORDERS[name]
    if e:
        atlas[name] = e
with open(os.path.join(lib.ART, "atlas.json"), "w") as fh:
    fh.write("{\n" + ",\n".join('  "%s": %s' % (k, json.dumps(v, separators=(", ", ": "))) for k, v in atlas.items()) + "\n}\n")
