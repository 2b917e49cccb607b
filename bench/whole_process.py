#!/usr/bin/env python3
"""Whole-process figures of a Release build, beside the machine they ran on:

  bench/whole_process.py BUILD_DIR [RUNS] [CORE]

(with CORE, every timed command pinned to that core with taskset)

- `year --format csv` as a whole process (start, compute, print, exit),
  median of RUNS, against an empty main() linked with the same libraries
  (mawqitar_empty_main) and, where installed, `ipraytime` printing its year,
  the three run in turn;
- start-up to the main menu on a pseudo-terminal that answers the
  device-attributes question at once, and on one that never answers;
- peak memory (VmHWM) at the menu, after a month timetable on the screen,
  and of `year` (beside `ipraytime --year`'s);
- a month's calendar file (`--format ics`) beside `ipraytime`'s month, and
  its peak memory.
"""

import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

MENU = b"M A I N"
QUERY = b"\033[c"
ESCAPES = re.compile(rb"\033(\[[0-9;?>]*[ -/]*[@-~]|[()][0-9A-Za-z]|[78=>])")


PIN = []


def median_ms(commands, runs, cwd):
    """The median milliseconds of each command's process, the commands run in
    turn so that each sees the same load on a busy machine."""
    commands = [PIN + command for command in commands]
    for command in commands:
        subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    times = [[] for _ in commands]
    for _ in range(runs):
        for command, taken in zip(commands, times):
            start = time.perf_counter()
            subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            taken.append((time.perf_counter() - start) * 1000)
    return [sorted(taken)[len(taken) // 2] for taken in times]


def peak_kb(command, cwd):
    """The peak resident size of the command alone, by GNU time: the rusage of
    a child forked from this interpreter would count the interpreter's pages."""
    if not os.path.exists("/usr/bin/time"):
        return None
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, cwd=cwd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    return int(done.stderr.strip().splitlines()[-1])


def to_menu(binary, folder, answers, month=False):
    """Milliseconds from the start to the menu's first bytes, VmHWM there and,
    with `month`, after a month timetable on the screen."""
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(folder)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["TERM"] = "xterm-256color"
        os.execve(binary, [binary], env)
    out = b""
    answered = False
    while MENU not in out.replace(b"\033[1C", b" "):
        ready, _, _ = select.select([fd], [], [], 10)
        if not ready:
            raise SystemExit("no menu within 10 s")
        out += os.read(fd, 65536)
        if answers and not answered and QUERY in out:
            os.write(fd, b"\033[?62;4;22c")
            answered = True
    elapsed = (time.perf_counter() - start) * 1000
    hwm = vm_hwm(pid)
    month_hwm = None
    if month:
        # Menu choice 2: the default place, January 1994 on the screen, every page.
        for key, wanted in ((b"2", b"NAME OF PLACE"), (b"\r", b"IN FULL"), (b"1994\r", b"MONTH"),
                            (b"1\r", b"Printout"), (b"\r", b"continue")):
            os.write(fd, key)
            out = read_until(fd, wanted)
        while b"return to main menu" not in out:
            os.write(fd, b" ")
            out = read_until(fd, b"return to main menu", b"continue")
        month_hwm = vm_hwm(pid)
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed, hwm, month_hwm


def vm_hwm(pid):
    with open("/proc/%d/status" % pid) as status:
        return int(next(line.split()[1] for line in status if line.startswith("VmHWM")))


def read_until(fd, *wanted):
    """What the terminal shows until one of `wanted` appears, spaces as sent."""
    out = b""
    while not any(w in ESCAPES.sub(b"", out) for w in wanted):
        ready, _, _ = select.select([fd], [], [], 10)
        if not ready:
            raise SystemExit("the terminal never showed %r" % (wanted,))
        out += os.read(fd, 65536)
    return ESCAPES.sub(b"", out)


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    if len(sys.argv) > 3:
        PIN.extend(["taskset", "-c", sys.argv[3]])
    binary = os.path.join(build, "mawqitar")
    empty = os.path.join(build, "bench", "mawqitar_empty_main")
    year = [binary, "year", "--lat", "51:32N", "--lon", "0", "--ref", "0", "--height", "110", "--year", "2026", "--format", "csv"]
    with tempfile.TemporaryDirectory() as work:
        commands = [year + ["--folder", work], [empty]]
        ipraytime = shutil.which("ipraytime")
        if ipraytime:
            commands.append([ipraytime, "--latitude", "51.5333", "--longitude", "0", "--utcdiff", "0", "--year",
                             "2026"])
        medians = median_ms(commands, runs, work)
        print("year --format csv, whole process: %.2f ms (empty main with the same libraries: %.2f ms), "
              "medians of %d in turn" % (medians[0], medians[1], runs))
        if ipraytime:
            print("ipraytime --year: %.2f ms (ratio %.2f)" % (medians[2], medians[0] / medians[2]))
        else:
            print("ipraytime: not installed")
        # A named town's day: the gazetteer and its zone's file, against
        # ipraytime's day for the same place.
        source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        os.symlink(os.path.join(source, "data", "gazetteer.mwg"), os.path.join(work, "gazetteer.mwg"))
        day = [[binary, "day", "London", "--date", "2026-06-21", "--folder", work, "-q"]]
        if ipraytime:
            day.append([ipraytime, "--latitude", "51.5072", "--longitude", "-0.1276", "--utcdiff", "1",
                        "--date", "20260621"])
        day_medians = median_ms(day, runs, work)
        print("day London, whole process: %.2f ms" % day_medians[0])
        if ipraytime:
            print("ipraytime's day: %.2f ms (ratio %.2f)" % (day_medians[1], day_medians[0] / day_medians[1]))
        # A month's calendar file (the calendar plugin, libical and ICU
        # loaded) against ipraytime's month.
        ics = [binary, "month", "London", "--month", "2026-03", "--format", "ics", "--folder", work, "-q"]
        month = [ics]
        if ipraytime:
            month.append([ipraytime, "--latitude", "51.5072", "--longitude", "-0.1276", "--utcdiff", "0",
                          "--month", "3", "--year", "2026"])
        month_medians = median_ms(month, runs, work)
        print("month London --format ics, whole process: %.2f ms, peak %.1f MB"
              % (month_medians[0], (peak_kb(ics, work) or 0) / 1024))
        if ipraytime:
            print("ipraytime's month: %.2f ms (ratio %.2f)" % (month_medians[1], month_medians[0] / month_medians[1]))
        peak, peak_empty = peak_kb(year + ["--folder", work], work), peak_kb([empty], work)
        if peak is None:
            print("year peak memory: not measured (no /usr/bin/time)")
        else:
            print("year peak memory: %.1f MB (empty main: %.1f MB)" % (peak / 1024, peak_empty / 1024))
            if ipraytime:
                peer = peak_kb(commands[2], work)
                print("ipraytime --year peak memory: %.1f MB (ratio %.2f)" % (peer / 1024, peak / peer))
        # The first start creates the defaults file and says so; time the next ones.
        to_menu(binary, work, True)
        for answers in (True, False):
            times, hwm = [], 0
            for _ in range(max(5, runs // 5)):
                elapsed, hwm, _ = to_menu(binary, work, answers)
                times.append(elapsed)
            times.sort()
            print("start-up to the menu, terminal %s: %.1f ms (median of %d), VmHWM %.1f MB"
                  % ("answering" if answers else "not answering", times[len(times) // 2], len(times),
                     hwm / 1024))
        _, _, month_hwm = to_menu(binary, work, True, month=True)
        print("peak memory after a month on the screen: %.1f MB" % (month_hwm / 1024))


if __name__ == "__main__":
    main()
