#!/usr/bin/env python3
"""Start-up to the full menu in a real terminal, tmux at 80 x 25, beside
`dialog --menu` (Debian's dialog) drawing a menu of the same eight lines:

  bench/menu_in_tmux.py BUILD_DIR [RUNS]

One tmux server and one control-mode client for every run: each start is a
new window running the program, and its output reaches the client as tmux
takes it in. The menu is full at the last output before the pane stays
quiet for 0.3 s; the figure is the median from the window's creation to
then, the two programs started in turn.
"""

import os
import select
import subprocess
import sys
import tempfile
import time

QUIET = 0.3
ITEMS = ["Calculate Prayer Times for one DAY", "Calculate Prayer Times for one MONTH",
         "Graph of Prayer Times vs Date", "Qibla Direction", "Add/ Delete/ Change/ View Atlas Data",
         "Change/ View Defaults", "Information on Twilight", "Exit to DOS"]


class Control:
    """A tmux control-mode client: commands in, notifications out."""

    def __init__(self, socket):
        self.proc = subprocess.Popen(["tmux", "-L", socket, "-C", "new-session", "-x", "80", "-y", "25"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.buffer = b""
        self.send("refresh-client -C 80x25")

    def send(self, command):
        self.proc.stdin.write(command.encode() + b"\n")

    def line(self, timeout):
        while b"\n" not in self.buffer:
            ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
            if not ready:
                return None
            self.buffer += os.read(self.proc.stdout.fileno(), 65536)
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line

    def run(self, command, quiet=QUIET, shows=None):
        """Seconds from the new window to its last output before `quiet` seconds without."""
        start = time.perf_counter()
        self.send("new-window -P -F 'PANE #{pane_id}' " + "'" + command + "'")
        pane, last, seen = None, None, b""
        while True:
            line = self.line(quiet if last else 10)
            if line is None:
                break
            if line.startswith(b"PANE "):
                pane = line.split()[1]
            elif pane and line.startswith(b"%output " + pane + b" "):
                last = time.perf_counter()
                seen += line
        if shows and shows.encode() not in seen:
            raise SystemExit("%s never showed %r" % (command, shows))
        self.send("kill-window -t " + pane.decode())
        while self.line(0.05) is not None:
            pass
        if last is None:
            raise SystemExit("no output from " + command)
        return last - start

    def close(self):
        self.send("kill-server")
        self.proc.wait()


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 41
    with tempfile.TemporaryDirectory() as work:
        env = "TERM=tmux-256color "
        ours = env + "exec %s --folder %s --graphics none" % (os.path.join(build, "mawqitar"), work)
        items = " ".join("%d \"%s\"" % (i + 1, text) for i, text in enumerate(ITEMS))
        peer = env + "exec dialog --title \"M A I N   M E N U\" --menu \"Use cursor keys\" 20 60 8 " + items
        control = Control("mwq-bench-%d" % os.getpid())
        try:
            # The first start says it creates DEFAULT3.MWQ and pauses; the others find it.
            control.run(ours.replace("'", "\""), quiet=6)
            if not os.path.exists(os.path.join(work, "DEFAULT3.MWQ")):
                raise SystemExit("the first start made no DEFAULT3.MWQ")
            times = [[], []]
            for _ in range(runs):
                for command, shown, taken in zip((ours, peer), ("make choice", "Exit to DOS"), times):
                    taken.append(control.run(command.replace("'", "\""), shows=shown) * 1000)
        finally:
            control.close()
    mine, theirs = (sorted(t)[len(t) // 2] for t in times)
    print("start-up to the full menu in tmux: %.1f ms, dialog --menu %.1f ms: %.2f (medians of %d in turn)"
          % (mine, theirs, mine / theirs, runs))


if __name__ == "__main__":
    main()
