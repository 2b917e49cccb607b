#!/usr/bin/env python3
"""Writes src/platform/font8x8.cpp, the 8 x 8 code page 437 font of the graphics screen.

The glyphs are the IBM PC's 8 x 8 BIOS font as Px_IBM_CGA.ttf of Debian's fonts-pc package
keeps them (CC BY-SA 4.0, see src/platform/font8x8.LICENSE): each pixel there is a square of
the outline, so testing every pixel's centre against the outline gives the bitmap back.

    script/make_font8x8.py [Px_IBM_CGA.ttf]

Without an argument the font is taken from /usr/share/fonts/pc, or, when fonts-pc is not
installed, from the package fetched with `apt-get download` into a temporary folder (nothing
is installed).
"""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile

FONT_FILE = "Px_IBM_CGA.ttf"
ROOT = pathlib.Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "src" / "platform" / "font8x8.cpp"

# The code points of bytes 0-31 and 127 as the screen showed them; 32-126 are ASCII and
# 128-255 come from Python's cp437 codec.
LOW = [
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]
HOUSE = 0x2302
BLANK = {0, 255}  # byte 0 and the no-break space


def code_points():
    high = [ord(bytes([b]).decode("cp437")) for b in range(128, 256)]
    return LOW + list(range(32, 127)) + [HOUSE] + high


class TrueType:
    """Just enough of a TrueType file to read straight-edged glyph outlines."""

    def __init__(self, data):
        self.data = data
        count = struct.unpack_from(">H", data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = offset
        head = self.tables["head"]
        self.units_per_em = struct.unpack_from(">H", data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", data, head + 50)[0] == 1
        self.ascent = struct.unpack_from(">h", data, self.tables["hhea"] + 4)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._cmap_format4(sub)
        sys.exit("no Unicode character map")

    def _cmap_format4(self, sub):
        segments = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = struct.unpack_from(">%dH" % segments, self.data, sub + 14)
        starts = struct.unpack_from(">%dH" % segments, self.data, sub + 16 + 2 * segments)
        deltas = struct.unpack_from(">%dh" % segments, self.data, sub + 16 + 4 * segments)
        range_at = sub + 16 + 6 * segments
        ranges = struct.unpack_from(">%dH" % segments, self.data, range_at)
        table = {}
        for s in range(segments):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = range_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                table[code] = glyph
        return table

    def contours(self, glyph):
        loca = self.tables["loca"]
        if self.long_loca:
            start, end = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            start, end = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        if start == end:
            return []  # an empty glyph
        at = self.tables["glyf"] + start
        count = struct.unpack_from(">h", self.data, at)[0]
        if count < 0:
            sys.exit("glyph %d is composite" % glyph)
        ends = struct.unpack_from(">%dH" % count, self.data, at + 10)
        points = ends[-1] + 1
        at += 10 + 2 * count
        at += 2 + struct.unpack_from(">H", self.data, at)[0]  # skip the instructions
        flags = []
        while len(flags) < points:
            flag = self.data[at]
            at += 1
            repeat = 1
            if flag & 8:
                repeat += self.data[at]
                at += 1
            flags += [flag] * repeat
        if any(not f & 1 for f in flags):
            sys.exit("glyph %d has curves" % glyph)
        xs, at = self._coordinates(flags, at, 2, 16)
        ys, at = self._coordinates(flags, at, 4, 32)
        result, first = [], 0
        for last in ends:
            result.append(list(zip(xs[first:last + 1], ys[first:last + 1])))
            first = last + 1
        return result

    def _coordinates(self, flags, at, short, same):
        values, v = [], 0
        for flag in flags:
            if flag & short:
                delta = self.data[at]
                at += 1
                v += delta if flag & same else -delta
            elif not flag & same:
                v += struct.unpack_from(">h", self.data, at)[0]
                at += 2
            values.append(v)
        return values, at


def winding(contours, x, y):
    """Non-zero winding number of the point (x, y) against the closed contours."""
    total = 0
    for contour in contours:
        for (x1, y1), (x2, y2) in zip(contour, contour[1:] + contour[:1]):
            if y1 <= y < y2 and (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1) > 0:
                total += 1
            elif y2 <= y < y1 and (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1) < 0:
                total -= 1
    return total


def glyph_rows(font, code_point):
    if code_point not in font.cmap:
        sys.exit("no glyph for U+%04X" % code_point)
    contours = font.contours(font.cmap[code_point])
    pixel = font.units_per_em / 8
    rows = []
    for row in range(8):
        y = font.ascent - pixel * (row + 0.5)
        bits = 0
        for column in range(8):
            if winding(contours, pixel * (column + 0.5), y) != 0:
                bits |= 0x80 >> column
        rows.append(bits)
    return rows


def load_font():
    if len(sys.argv) > 1:
        return pathlib.Path(sys.argv[1]).read_bytes()
    installed = pathlib.Path("/usr/share/fonts/pc") / FONT_FILE
    if installed.exists():
        return installed.read_bytes()
    with tempfile.TemporaryDirectory() as tmp:
        os.chmod(tmp, 0o755)  # apt-get downloads as its own user
        subprocess.run(["apt-get", "download", "fonts-pc"], cwd=tmp, check=True)
        deb = next(pathlib.Path(tmp).glob("fonts-pc_*.deb"))
        subprocess.run(["dpkg-deb", "-x", str(deb), os.path.join(tmp, "x")], check=True)
        return (pathlib.Path(tmp) / "x/usr/share/fonts/pc" / FONT_FILE).read_bytes()


def describe(byte, code_point):
    if 33 <= byte <= 126 and chr(byte) not in "\\'":
        return "'%s'" % chr(byte)
    return "U+%04X" % code_point


def main():
    font = TrueType(load_font())
    if font.units_per_em % 8:
        sys.exit("the font's em is not 8 pixels")
    lines = []
    for byte, code_point in enumerate(code_points()):
        rows = [0] * 8 if byte in BLANK else glyph_rows(font, code_point)
        hex_rows = ", ".join("0x%02X" % r for r in rows)
        lines.append("    {%s},  // %3d %s" % (hex_rows, byte, describe(byte, code_point)))
    OUTPUT.write_text(HEADER + "\n".join(lines) + "\n" + FOOTER)
    print("wrote", OUTPUT.relative_to(ROOT))


HEADER = """\
// Generated by script/make_font8x8.py from the IBM PC 8 x 8 BIOS font (CC BY-SA 4.0, see
// font8x8.LICENSE). Edit the script, not this file.
#include "platform/font8x8.h"

namespace mwq {

const std::array<Glyph8x8, 256> kFont8x8 = {{
"""

FOOTER = """\
}};

}  // namespace mwq
"""

if __name__ == "__main__":
    main()
