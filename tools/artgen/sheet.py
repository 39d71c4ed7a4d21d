# Contact sheet: python3 sheet.py out.png name1 name2 ... (or a glob pattern) ; cell size 160
import sys, os, re, glob, subprocess
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
out = sys.argv[1]
names = []
for a in sys.argv[2:]:
    names += sorted(os.path.basename(p)[:-4] for p in glob.glob(os.path.join(ART, a + ".svg")))
cell = int(os.environ.get("CELL", 160)); cols = int(os.environ.get("COLS", 6))
rows = (len(names) + cols - 1) // cols
W, Hh = cols * cell, rows * (cell + 16)
parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">' % (W, Hh)]
parts.append('<defs><pattern id="ck" width="16" height="16" patternUnits="userSpaceOnUse"><rect width="16" height="16" fill="#bcd9ef"/><rect width="8" height="8" fill="#d3e7f5"/><rect x="8" y="8" width="8" height="8" fill="#d3e7f5"/></pattern></defs>')
parts.append('<rect width="100%" height="100%" fill="#fff"/>')
for i, n in enumerate(names):
    x, y = (i % cols) * cell, (i // cols) * (cell + 16)
    txt = open(os.path.join(ART, n + ".svg")).read()
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', txt).group(1).split()]
    s = (cell - 12) / max(vb[2], vb[3])
    w, h = vb[2] * s, vb[3] * s
    ox, oy = x + (cell - w) / 2, y + (cell - h) / 2
    parts.append('<rect x="%f" y="%f" width="%f" height="%f" fill="url(#ck)" stroke="#f0f" stroke-width="0.5"/>' % (ox, oy, w, h))
    os.makedirs('/tmp/inkwall-artgen/c', exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(int(w)), "-h", str(int(h)), os.path.join(ART, n + ".svg"), "-o", "/tmp/inkwall-artgen/c/%s.png" % n], check=True)
    parts.append('<image x="%f" y="%f" width="%f" height="%f" xlink:href="c/%s.png" preserveAspectRatio="none"/>' % (ox, oy, int(w), int(h), n))
    parts.append('<text x="%f" y="%f" font-size="11" font-family="sans-serif" text-anchor="middle">%s</text>' % (x + cell / 2, y + cell + 11, n))
parts.append('</svg>')
subprocess.run(['true'])
open('/tmp/inkwall-artgen/sheet.svg', 'w').write("".join(parts))
subprocess.run(["rsvg-convert", "/tmp/inkwall-artgen/sheet.svg", "-o", out], check=True)
