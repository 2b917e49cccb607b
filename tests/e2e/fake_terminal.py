"""The real program on a pseudo-terminal played by the test: what it writes is
read back, the terminal's answers are sent when the test says so.

  python3 fake_terminal.py BINARY never|late
    never: the terminal never answers the device-attributes question; the
           menu is there, graphics in the terminal give the warning box, then
           the menu again.
    late:  the terminal answers after the menu is drawn, in two pieces, that
           it draws sixel: no byte of it is a key, and the graph is then drawn
           as a sixel image.
"""

import os
import pty
import re
import select
import signal
import struct
import sys
import tempfile
import termios
import fcntl
import time

QUERY = b"\033[c"
MENU = "M A I N   M E N U"
ESCAPES = re.compile(rb"\033(\[[0-9;?>]*[ -/]*[@-~]|[()][0-9A-Za-z]|P[^\033]*\033\\|[78=>])")


class Terminal:
    def __init__(self, binary, args, folder):
        self.raw = b""
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.chdir(folder)
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            env["TERM"] = "xterm-256color"
            os.execve(binary, [binary] + args, env)

    def read(self, seconds):
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                return
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.raw += chunk

    def text(self):
        return ESCAPES.sub(b"", self.raw).decode("utf-8", "replace")

    def wait_for(self, what, seconds=20, since=0):
        end = time.monotonic() + seconds
        while what not in self.text()[since:]:
            if time.monotonic() > end:
                fail("the terminal never showed: " + what)
            self.read(0.05)

    def send(self, data):
        os.write(self.fd, data)

    def exit_code(self, seconds=20):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.read(0.1)
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                return os.waitstatus_to_exitcode(status)
        os.kill(self.pid, signal.SIGKILL)
        fail("the program did not end")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    binary, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        t = Terminal(binary, ["--graphics", "terminal"], folder)
        t.wait_for(MENU)
        if t.raw.count(QUERY) != 1:
            fail("the question was asked %d times" % t.raw.count(QUERY))
        if case == "late":
            # After the menu, over a slow link: a 2 or a 4 read as keys would
            # open a run.
            t.send(b"\033[?6")
            time.sleep(0.05)
            t.send(b"2;4;22c")
            time.sleep(0.1)
        shown = len(t.text())
        t.send(b"7")
        t.wait_for("INFORMATION ON TWILIGHT", since=shown)
        if "NAME OF PLACE" in t.text()[shown:]:
            fail("a byte of the answer was taken as a key")
        t.send(b" ")
        t.wait_for(MENU, since=shown)
        shown = len(t.text())
        t.send(b"3")
        t.wait_for("NAME OF PLACE ?", since=shown)
        before = len(t.raw)
        t.send(b"\r")
        if case == "late":
            # The picture in the terminal: a sixel image's introducer.
            end = time.monotonic() + 20
            while not re.search(rb"\033P[0-9;]*q", t.raw[before:]):
                if time.monotonic() > end:
                    fail("no sixel image was drawn: " + t.text()[shown:][-400:])
                t.read(0.05)
            if "WARNING: Graphics Error" in t.text()[shown:]:
                fail("the warning box came up")
            t.read(0.3)
            shown = len(t.text())
            t.send(b" ")
            t.wait_for(MENU, since=shown)
        else:
            t.wait_for("WARNING: Graphics Error !", since=shown)
            t.wait_for("the terminal draws no sixel images", since=shown)
            t.wait_for(MENU, since=shown)
        t.send(b"x")
        t.wait_for("Wasalaam.")
        code = t.exit_code()
        if code != 0:
            fail("the program ended with %d" % code)
    print("terminal answer (%s): ok" % case)


if __name__ == "__main__":
    main()
