#!/usr/bin/env python3
"""`map --png` as a whole process beside another build of the program, the
two run in turn on one core, each figure the median:

  bench/map_png_vs_build.py BUILD_DIR OTHER_BINARY [RUNS] [CORE]

BUILD_DIR is this tree's Release build (its data/worldmap.mwc beside the
shipped worldmap.mwq); OTHER_BINARY another build's mawqitar (the build of
commit c3bf1d6 for the README's figure), given the text alone.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    build, other = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 41
    core = sys.argv[4] if len(sys.argv) > 4 else "3"
    with tempfile.TemporaryDirectory() as work:
        ours, theirs = os.path.join(work, "ours"), os.path.join(work, "theirs")
        for folder in (ours, theirs):
            os.mkdir(folder)
            shutil.copy(os.path.join(ROOT, "data", "worldmap.mwq"), folder)
            shutil.copy(os.path.join(ROOT, "data", "magmodel.dat"), folder)
        shutil.copy(os.path.join(build, "data", "worldmap.mwc"), ours)
        args = ["map", "--lat", "51.5", "--lon", "-0.12", "--ref", "0", "LONDON", "--date", "2026-03-20"]
        commands = [
            ["taskset", "-c", core, os.path.join(build, "mawqitar")] + args +
            ["--folder", ours, "--png", os.path.join(work, "ours.png")],
            ["taskset", "-c", core, other] + args + ["--folder", theirs, "--png", os.path.join(work, "theirs.png")],
        ]
        for command in commands:
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times = [[], []]
        for _ in range(runs):
            for command, taken in zip(commands, times):
                start = time.perf_counter()
                subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                taken.append((time.perf_counter() - start) * 1000)
        mine, peer = (sorted(t)[len(t) // 2] for t in times)
        sizes = [os.path.getsize(os.path.join(work, n)) for n in ("ours.png", "theirs.png")]
        print(f"map --png: {mine:.2f} ms ({sizes[0]} bytes), other build {peer:.2f} ms ({sizes[1]} bytes): "
              f"{mine / peer:.2f} ({runs} runs in turn, core {core})")


if __name__ == "__main__":
    main()
