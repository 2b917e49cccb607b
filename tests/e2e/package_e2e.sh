#!/usr/bin/env bash
# The Debian package built from this build: its files where they belong,
# lintian without errors, and the binary unpacked from it running `month` and
# `qibla` in an empty working folder, the data read from the unpacked share/.
set -euo pipefail
binary=$1
build=$(cd "$(dirname "$binary")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || {
  cat "$tmp/cpack.log" >&2
  fail "cpack failed"
}
deb=$(ls "$tmp"/out/mawqitar_*.deb)

contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/mawqitar ./usr/share/mawqitar/magmodel.dat ./usr/share/mawqitar/worldmap.mwq \
  ./usr/share/mawqitar/gazetteer.mwg ./usr/share/man/man1/mawqitar.1.gz ./usr/lib/mawqitar/screen.so \
  ./usr/lib/mawqitar/window.so ./usr/lib/mawqitar/sixel.so ./usr/lib/mawqitar/cups.so; do
  grep -qE " $f\$" <<<"$contents" || fail "$f is not in the package: $contents"
done

# The command line installs without the plugins' libraries: they are only
# recommended.
depends=$(dpkg-deb --field "$deb" Depends)
recommends=$(dpkg-deb --field "$deb" Recommends)
! grep -qiE 'sdl|sixel|cups|ncurses|tinfo' <<<"$depends" || fail "Depends holds a plugin's library: $depends"
for library in libsdl2-2.0-0 libsixel1 libcups2 libncursesw6 cups-client; do
  grep -qF "$library" <<<"$recommends" || fail "Recommends lacks $library: $recommends"
done

lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || {
  cat "$tmp/lintian.log" >&2
  fail "lintian reports errors"
}
! grep -q '^E:' "$tmp/lintian.log" || fail "lintian: $(grep '^E:' "$tmp/lintian.log")"

dpkg-deb -x "$deb" "$tmp/root"
zcat "$tmp/root/usr/share/man/man1/mawqitar.1.gz" | grep -q '^\.SH EXIT STATUS' || fail "the man page has no exit status"
mkdir "$tmp/work"
out=$("$tmp/root/usr/bin/mawqitar" month --month 1994-01 --folder "$tmp/work" 2>"$tmp/err") || fail "month failed: $(cat "$tmp/err")"
grep -qxF '      1    Sat   6:02   8:03   12:03   13:44   14:14   16:04   18:04' <<<"$out" ||
  fail "month does not hold the worked example: $out"
out=$("$tmp/root/usr/bin/mawqitar" qibla --date 2026-09-15 --folder "$tmp/work" 2>"$tmp/err") || fail "qibla failed"
grep -qF 'Magnetic Declination on above date: +1.24 degrees' <<<"$out" ||
  fail "the unpacked magmodel.dat was not read: $out"
[ -z "$(ls -A "$tmp/work")" ] || fail "the subcommands left files: $(ls -A "$tmp/work")"
echo "package: ok"
