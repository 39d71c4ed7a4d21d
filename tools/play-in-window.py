#!/usr/bin/env python3
"""Play recorded solutions in a real window, the way a player would.

Starts the game under Xvfb for each level, drags the mouse along the level's recorded stroke at finger
speed with xdotool, waits for the battle to end and reads the outcome from the game's log; a screenshot
of the end is kept for each level. Needs xvfb-run, xdotool and imagemagick (`import`).

    tools/play-in-window.py [--build build] [--out DIR] M:L [M:L ...]
    tools/play-in-window.py --out shots 0:40-65 1:13-20

Exit status: 0 when every level was won, 1 otherwise.
"""
import argparse
import json
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

from levelspecs import ROOT, TABLES, parse_levels
WIDTH, HEIGHT = 450, 800
# One world unit in pixels and the board's centre on a 450 x 800 window (the board spans x -4..4).
UNIT = 52.75
CENTRE = (225.0, 401.0)
# The finger's speed: the headless replay lays 0.15 units a frame at 60 frames a second.
UNITS_PER_SECOND = 9.0
STEP_SECONDS = 1.0 / 60.0
# Levels that open the rating prompt when they start; its "Later" button on a 450 x 800 window.
RATING_LEVELS = {(0, 4), (0, 15), (0, 16)}


def to_screen(point):
    x, y = point
    return round(CENTRE[0] + x * UNIT), round(CENTRE[1] - y * UNIT)


def finger_path(stroke):
    """The stroke cut into one mouse position per frame."""
    step = UNITS_PER_SECOND * STEP_SECONDS
    out = [to_screen(stroke[0])]
    for (x0, y0), (x1, y1) in zip(stroke, stroke[1:]):
        n = max(1, math.ceil(math.hypot(x1 - x0, y1 - y0) / step))
        out.extend(to_screen((x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n)) for i in range(1, n + 1))
    return out


INNER = r"""
set -e
$PREFIX "$GAME" --data-dir "$DATA" --level "$LEVEL" --window 450x800 --seed "$SEED" $EXTRA >"$DATA/console.txt" 2>&1 &
game=$!
# The battle is ready for a finger once the game has reported its start.
for _ in $(seq 100); do grep -q "report battle startGame_" "$DATA/inkwall.log" 2>/dev/null && break; sleep 0.1; done
sleep 0.5
if [ -n "$LATER" ]; then sleep 1; xdotool mousemove 303 493 click 1; sleep 0.5; fi
python3 - "$PATH_FILE" <<'PY'
import json, subprocess, sys, time
points = json.load(open(sys.argv[1]))
x, y = points[0]
subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
time.sleep(0.1)
subprocess.run(["xdotool", "mousedown", "1"], check=True)
# A finger rests a moment where it lands and where it lifts, so a short dash still spans frames.
time.sleep(0.1)
for x, y in points[1:]:
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(1 / 60)
time.sleep(0.1)
subprocess.run(["xdotool", "mouseup", "1"], check=True)
PY
sleep "$WAIT"
import -window root "$SHOT"
kill $game 2>/dev/null || true
wait $game 2>/dev/null || true
"""


def play(game, mode, level, out, seed, wait):
    solution = ROOT / "assets/solutions" / TABLES[mode] / f"{level}.json"
    stroke = json.loads(solution.read_text())["stroke"]
    data = pathlib.Path(tempfile.mkdtemp(prefix="inkwall-play-"))
    try:
        path_file = data / "path.json"
        path_file.write_text(json.dumps(finger_path(stroke)))
        shot = out / f"play_{mode}_{level}.png"
        env = dict(os.environ, GAME=str(game), DATA=str(data), LEVEL=f"{mode}:{level}", SEED=str(seed),
                   PATH_FILE=str(path_file), SHOT=str(shot), WAIT=str(wait),
                   LATER="1" if (mode, level) in RATING_LEVELS else "")
        env.pop("SDL_VIDEODRIVER", None)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {WIDTH}x{HEIGHT}x24", "bash", "-c", INNER],
                       env=env, check=True, timeout=120)
        log_file = data / "inkwall.log"
        if not log_file.exists():
            return "no log (the game did not start)", shot
        log = log_file.read_text(errors="replace")
        won = re.search(rf"report battle winGame_{mode}_{level}\b", log)
        lost = re.search(rf"report battle \w*(lose|fail)\w*_{mode}_{level}\b", log, re.IGNORECASE)
        stars = re.search(rf"winGetStar_{mode}_{level}_(\d)", log)
        result = "won" if won and not lost else "lost" if lost else "unknown"
        if result == "won" and stars:
            result += f" {stars.group(1)} stars"
        return result, shot
    finally:
        (shutil.rmtree(data, ignore_errors=True) if not os.environ.get("KEEP") else print(data))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levels", nargs="+", help="MODE:LEVEL or MODE:FIRST-LAST")
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--out", default="play-shots")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--wait", type=float, default=10.5, help="seconds from release to the screenshot")
    args = parser.parse_args()
    game = pathlib.Path(args.build) / "inkwall"
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    failures = 0
    for mode, level in parse_levels(args.levels):
        result, shot = play(game, mode, level, out, args.seed, args.wait)
        failures += not result.startswith("won")
        print(f"{mode}:{level} {result} {shot}", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
