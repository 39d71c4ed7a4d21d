#!/usr/bin/env python3
"""How firmly each recorded solution wins, beyond the seeds the suite replays.

For every level given, the recorded stroke is replayed with `inkwall-level simulate` on more seeds
(default 21-60) and, on seeds 1-3, shifted by a finger's slip (0.04 units left, right, up and down).
A solution that loses on some of them wins by luck or by a hair: a player who draws the hint's line
may lose it.

    tools/level-robustness.py [--build build] [--seeds 21-60] [--slip 0.04] M:L|M:FIRST-LAST ...

Prints one line a level: `M:L seeds W/N slip W/N` and the seeds it lost. Exit 1 when any run lost.
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from levelspecs import ROOT, TABLES, parse_levels


def won(tool, mode, level, stroke, seed):
    points = " ".join(f"{x:.3f},{y:.3f}" for x, y in stroke)
    table = ROOT / "assets/levels" / f"{TABLES[mode]}.json"
    out = subprocess.run([str(tool), "simulate", str(table), str(level), "--mode", str(mode), "--stroke", points,
                          "--seed", str(seed)], capture_output=True, text=True).stdout
    try:
        result = json.loads(out)
    except json.JSONDecodeError:
        return False
    return result.get("result") == "won" and result.get("stars") == 3


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levels", nargs="+")
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--seeds", default="21-60")
    parser.add_argument("--slip", type=float, default=0.04)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    tool = pathlib.Path(args.build) / "inkwall-level"
    first, _, last = args.seeds.partition("-")
    seeds = list(range(int(first), int(last or first) + 1))
    s = args.slip
    slips = [(-s, 0), (s, 0), (0, -s), (0, s)]
    failed = False
    with ThreadPoolExecutor(args.jobs) as pool:
        for mode, level in parse_levels(args.levels):
            path = ROOT / "assets/solutions" / TABLES[mode] / f"{level}.json"
            if not path.exists():
                print(f"{mode}:{level} no recorded solution", flush=True)
                failed = True
                continue
            stroke = json.loads(path.read_text())["stroke"]
            by_seed = list(pool.map(lambda seed: won(tool, mode, level, stroke, seed), seeds))
            shifted = [([(x + dx, y + dy) for x, y in stroke], seed) for dx, dy in slips for seed in (1, 2, 3)]
            by_slip = list(pool.map(lambda c: won(tool, mode, level, c[0], c[1]), shifted))
            lost = [seed for seed, w in zip(seeds, by_seed) if not w]
            failed |= bool(lost) or not all(by_slip)
            print(f"{mode}:{level} seeds {sum(by_seed)}/{len(seeds)} slip {sum(by_slip)}/{len(by_slip)}"
                  + (f" lost seeds {lost}" if lost else ""), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
