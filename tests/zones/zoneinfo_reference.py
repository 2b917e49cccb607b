#!/usr/bin/env python3
"""The zones' reference for their tests: python's zoneinfo over the same database.

The first line of standard input is the database folder; then one question a
line, one answer a line:
  U ZONE SECONDS        the offset from UTC, in seconds, at that Unix instant
  L ZONE Y M D H MI S   the Unix instant of that time on the zone's clock,
                        read with fold=0 (a repeated time is its earlier
                        occurrence, a skipped one takes the offset before)
"""

import datetime
import sys
import zoneinfo

EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


def main():
    lines = sys.stdin.read().splitlines()
    zoneinfo.reset_tzpath([lines[0]])
    out = []
    for line in lines[1:]:
        kind, name, *numbers = line.split()
        zone = zoneinfo.ZoneInfo(name)
        n = [int(x) for x in numbers]
        if kind == "U":
            at = EPOCH + datetime.timedelta(seconds=n[0])
            out.append(str(int(at.astimezone(zone).utcoffset().total_seconds())))
        else:
            local = datetime.datetime(*n, tzinfo=zone, fold=0)
            out.append(str(int((local - EPOCH).total_seconds())))
    sys.stdout.write("\n".join(out) + "\n")


main()
