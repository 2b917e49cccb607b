#!/usr/bin/env python3
"""Writes the seed corpus and the known crash inputs of the fuzz targets.

Every binary file is laid out byte by byte from the record layouts in
src/records (town_codec.h, settings_record.cpp, real48.h), not by the
program's own codec, so a codec fault cannot hide in its own seeds.
Run from anywhere: python3 tests/fuzz/make_seeds.py
"""

from fractions import Fraction
import math
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent

TOWN_SIZE = 56
SETTINGS_SIZE = 120


def real48(value):
    """The 6-byte real: exponent byte (bias 129), 39-bit fraction LSB first, sign on top."""
    if value == 0 or math.isnan(value):
        return bytes(6)
    sign = 1 if value < 0 else 0
    mantissa, exponent = math.frexp(abs(value))  # abs = mantissa * 2^exponent, 0.5 <= mantissa < 1
    e = exponent + 128
    f = (Fraction(mantissa) * 2 - 1) * 2**39
    f = math.floor(f + Fraction(1, 2))  # half away from zero on a magnitude
    if f == 2**39:
        f, e = 0, e + 1
    if not 1 <= e <= 255:
        raise ValueError(f"{value} is outside the real48 range")
    out = bytearray([e])
    out += (f & (2**39 - 1)).to_bytes(5, "little")
    out[5] |= sign << 7
    return bytes(out)


def short_string(text, capacity):
    data = text.encode("latin-1")[:capacity]
    return bytes([len(data)]) + data + bytes(capacity - len(data))


def int16(value):
    return struct.pack("<h", value)


def town(name, country, summer, latitude, longitude, ref_longitude, height, spare=0,
         raw_coordinates=None):
    record = (int16(spare) + short_string(name, 15) + short_string(country, 15) + int16(summer))
    if raw_coordinates is None:
        record += real48(latitude) + real48(longitude) + real48(ref_longitude)
    else:
        record += raw_coordinates
    record += int16(height)
    assert len(record) == TOWN_SIZE
    return record


def atlas(towns, count=None):
    header = int16(len(towns) if count is None else count) + bytes(TOWN_SIZE - 2)
    return header + b"".join(towns)


def settings_record(city="GREENWICH", year=1994, asr=3, start_month=3, end_month=10, start_which=0,
                    end_which=0, start_day="Sunday", end_day="Sunday", isha=1, fajr=1, monitor="C",
                    line="In the name of Allah the Beneficent the Merciful", fajr_angle=18.0,
                    isha_angle=18.0):
    record = short_string(city, 15) + int16(year)
    record += bytes([asr, 18, start_month, end_month, start_which, end_which])
    record += short_string(start_day, 9) + short_string(end_day, 9)
    record += bytes([isha, fajr, ord(monitor)])
    record += short_string(line, 60)
    record += real48(fajr_angle) + real48(isha_angle)
    assert len(record) == SETTINGS_SIZE
    return record


GREENWICH = town("GREENWICH", "ENGLAND", 1, 51 + 32 / 60, 0.0, 0.0, 110)
MAKKAH = town("MAKKAH", "SAUDI ARABIA", 0, 21.4225, 39.8262, 45.0, 277, spare=0x0520)


def write(folder, name, data):
    path = HERE / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def atlas_files():
    write("corpus/atlas_fuzz", "two_towns", atlas([GREENWICH, MAKKAH]))
    write("corpus/atlas_fuzz", "header_only", atlas([]))
    # The far south, the far north near midsummer (no night) and a name that
    # ties with another by prefix.
    write("corpus/atlas_fuzz", "extremes", atlas([
        town("USHUAIA", "ARGENTINA", 0, -54.8, -68.3, -45.0, 20, spare=0x0B10),
        town("TROMSO", "NORWAY", 1, 69.65, 18.96, 15.0, 10, spare=0x05F0),
        town("LONDON", "ENGLAND", 1, 51.5, -0.1, 0.0, 20),
        town("LONDONDERRY", "N IRELAND", 1, 55.0, -7.3, 0.0, 30),
    ]))
    # Damaged: the header counts more towns than follow, and half a record trails.
    write("corpus/atlas_fuzz", "count_beyond_file", atlas([GREENWICH, MAKKAH], count=5) + MAKKAH[:20])

    ff = bytes([0xFF] * 18)
    write("crashes/atlas_fuzz", "all_ff_coordinates",
          atlas([town("FFTOWN", "NOWHERE", 0, 0, 0, 0, 0, raw_coordinates=ff)]))
    write("crashes/atlas_fuzz", "longitude_1e30", atlas([town("FARAWAY", "NOWHERE", 0, 51.5, 1e30, 0.0, 0)]))
    write("crashes/atlas_fuzz", "ref_longitude_minus_1.7e38",
          atlas([town("DEEPZONE", "NOWHERE", 0, 51.5, 0.0, -1.7e38, 0)]))


def settings_files():
    write("corpus/settings_fuzz", "built_in_defaults", settings_record())
    write("corpus/settings_fuzz", "other_choices",
          settings_record(city="MAKKAH", year=2024, asr=1, fajr=2, isha=3, start_day="Day", start_which=25,
                          end_day="Saturday", end_which=2, monitor="B", fajr_angle=15.0, isha_angle=17.5,
                          line="Timetable"))
    write("corpus/settings_fuzz", "out_of_range",
          settings_record(year=-32768, asr=9, fajr=0, isha=200, start_month=13, end_month=0, monitor="Z",
                          fajr_angle=45.0, isha_angle=-1e30))
    write("corpus/settings_fuzz", "too_short", settings_record()[:60])



def zone_files():
    """Real zone files of the system's database, and a version 1 file made of one."""
    zones = ["Europe/London", "America/New_York", "Australia/Lord_Howe", "Africa/Casablanca",
             "Pacific/Apia", "UTC", "Asia/Kolkata"]
    for zone in zones:
        data = pathlib.Path("/usr/share/zoneinfo", zone).read_bytes()
        write("corpus/zone_file_fuzz", zone.replace("/", "_"), data)
    # Kolkata's first block alone, marked version 1: 32-bit times and no rule line.
    kolkata = pathlib.Path("/usr/share/zoneinfo/Asia/Kolkata").read_bytes()
    isut, isstd, leaps, times, types, chars = struct.unpack(">6l", kolkata[20:44])
    length = 44 + times * 5 + types * 6 + chars + leaps * 8 + isstd + isut
    write("corpus/zone_file_fuzz", "version_1", kolkata[:4] + b"\0" + kolkata[5:length])

def key_files():
    keys = {
        "up": b"\x1b[A",
        "f1": b"\x1bOP",
        "typed_line": b"abc\r",
        "ctrl_right": b"\x1b[1;5C",
        "console_f1": b"\x1b[[A",
        "f5": b"\x1b[15~",
        "escape_then_down": b"\x1b\x1b[B",
        "utf8_and_backspace": b"\xc3\xa9\x7f\xe2\x96\x91",
    }
    for name, data in keys.items():
        write("corpus/key_decoder_fuzz", name, data)


def magnetic_files():
    model = (ROOT / "data" / "magmodel.dat").read_bytes()
    lines = model.split(b"\n")
    write("corpus/magnetic_model_fuzz", "whole_model", model)
    # Header bytes past column 10 are not read: they only move the place.
    first = [lines[0][:10] + b"  first"] + lines[1:15]
    write("corpus/magnetic_model_fuzz", "first_degrees", b"\n".join(first) + b"\n")
    cut = b"\r\n".join([lines[0][:10] + b"  crlf"] + lines[1:40])
    write("corpus/magnetic_model_fuzz", "cut_mid_line_crlf", cut[: len(cut) - 17])
    garbage = b"\n".join([
        b"    20x5.0",
        lines[1],
        b"  3  5  100.0     200.0        1.0        1.0",  # order above degree
        b" 13  0  100.0",  # degree beyond the tables
        b"9999  0  100.0",
        b"  2  1       inf       nan     1e999       -1.5",
        b"  4  4 " + b"7" * 300,
    ])
    write("corpus/magnetic_model_fuzz", "garbage", garbage)


def coastline_files():
    world = (ROOT / "data" / "worldmap.mwq").read_bytes()
    lines = world.split(b"\n")
    write("corpus/coastline_fuzz", "first_coastlines", b"\n".join(lines[:60]) + b"\n")
    write("corpus/coastline_fuzz", "damaged", b"\r\n".join([
        b"*",
        b"x10y20x11y21",
        b"x1y2x3",  # a point without its y
        b"xabcy1e400x-180y-90",
        b" x5y5",  # not an x line
        b"x" + b"9" * 300 + b"y1",
        b"*",
        b"x179.9y0x-179.9y0",
    ]))


def coast_hash(data):
    """The binary form's hash: FNV-1a on four lanes of little-endian 8-byte words
    over the 32-byte blocks, the lanes folded, then the words and bytes left."""
    offset, prime, mask = 0xcbf29ce484222325, 0x100000001b3, (1 << 64) - 1
    lanes = [offset, offset ^ 1, offset ^ 2, offset ^ 3]
    at = 0
    while at + 32 <= len(data):
        for i in range(4):
            lanes[i] = ((lanes[i] ^ struct.unpack_from("<Q", data, at + 8 * i)[0]) * prime) & mask
        at += 32
    h = offset
    for lane in lanes:
        h = ((h ^ lane) * prime) & mask
    while at + 8 <= len(data):
        h = ((h ^ struct.unpack_from("<Q", data, at)[0]) * prime) & mask
        at += 8
    for byte in data[at:]:
        h = ((h ^ byte) * prime) & mask
    return h


def coast_binary_files():
    # The fixed text of the target, its points and their marks.
    text = b"*\nx10y20x11y21\n*\nx-170y-80\n"
    points = [(10.0, 20.0, True), (11.0, 21.0, False), (-170.0, -80.0, True)]
    body = b""
    for lon, lat, _ in points:
        lam, phi = math.radians(lon), math.radians(lat)
        body += struct.pack("<5d", lon, lat, math.cos(phi) * math.sin(lam), math.cos(phi) * math.cos(lam),
                            math.sin(phi))
    body += bytes(1 if first else 0 for _, _, first in points)
    head = b"MWQCOAST" + struct.pack("<IIQQQ", 1, len(points), len(text), coast_hash(text), coast_hash(body))
    write("corpus/coast_binary_fuzz", "sound", head + body)
    write("corpus/coast_binary_fuzz", "cut_short", (head + body)[:70])


def gazetteer_patches(*pairs):
    """(offset, value) pairs for the patch target: five bytes each."""
    return b"".join(struct.pack("<IB", offset, value) for offset, value in pairs)


def gazetteer_patch_files():
    real = (ROOT / "data" / "gazetteer.mwg").read_bytes()
    header = lambda at: struct.unpack_from("<I", real, at)[0]
    write("corpus/gazetteer_patch_fuzz", "unchanged", b"")
    write("corpus/gazetteer_patch_fuzz", "town_count_high", gazetteer_patches((19, 0x7f)))
    # The first town's name and text offset, the first fold, the first band,
    # a name entry's key and town, a country name, a region name (layout version 2).
    write("corpus/gazetteer_patch_fuzz", "first_town_text", gazetteer_patches((header(20) + 3, 0x7f), (header(20) + 4, 0xff)))
    write("corpus/gazetteer_patch_fuzz", "first_fold", gazetteer_patches((header(52) + 4, 0xff), (header(52), 0)))
    write("corpus/gazetteer_patch_fuzz", "band_start", gazetteer_patches((header(68) + 400, 0xff)))
    write("corpus/gazetteer_patch_fuzz", "position_entry", gazetteer_patches((header(72) + 1000, 0xff), (header(72) + 1003, 0x7f)))
    write("corpus/gazetteer_patch_fuzz", "name_entry", gazetteer_patches((header(28) + 8 * 1000 + 3, 0x7f), (header(28) + 8 * 1001 + 6, 0xff)))
    write("corpus/gazetteer_patch_fuzz", "country_name", gazetteer_patches((header(60) + 5, 0xff), (header(60) + 8, 0x01)))
    write("corpus/gazetteer_patch_fuzz", "region_name", gazetteer_patches((header(88) + 6, 0xff), (header(88) + 3, 0x7f)))


if __name__ == "__main__":
    atlas_files()
    settings_files()
    zone_files()
    key_files()
    magnetic_files()
    coastline_files()
    coast_binary_files()
    gazetteer_patch_files()
