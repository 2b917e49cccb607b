#!/usr/bin/env bash
# The Debian package built from this build: its files where they belong,
# lintian without warnings, and the binary unpacked from it running `month` and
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
  ./usr/lib/mawqitar/window.so ./usr/lib/mawqitar/sixel.so ./usr/lib/mawqitar/cups.so \
  ./usr/lib/mawqitar/calendar.so ./usr/lib/systemd/system/mawqitar@.service \
  ./usr/share/doc/mawqitar/examples/nginx.conf; do
  grep -qE " $f\$" <<<"$contents" || fail "$f is not in the package: $contents"
done

# The command line installs without the full-screen program's plugins'
# libraries: they are only recommended. Its own calendar plugin's libical is
# a dependency, since calendar files are the command line's.
depends=$(dpkg-deb --field "$deb" Depends)
recommends=$(dpkg-deb --field "$deb" Recommends)
! grep -qiE 'sdl|sixel|cups|ncurses|tinfo' <<<"$depends" || fail "Depends holds a plugin's library: $depends"
grep -qF libical3 <<<"$depends" || fail "Depends lacks the calendar plugin's libical3: $depends"
for library in libsdl2-2.0-0 libsixel1 libcups2 libncursesw6 cups-client; do
  grep -qF "$library" <<<"$recommends" || fail "Recommends lacks $library: $recommends"
done

lintian --fail-on warning -I "$deb" >"$tmp/lintian.log" 2>&1 || {
  cat "$tmp/lintian.log" >&2
  fail "lintian reports warnings"
}
# A Release build carries the hardening flags: no hardening tag, even as
# information (the sanitizer build of the tests has none of them).
if grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
  ! grep -q 'hardening' "$tmp/lintian.log" || fail "lintian: $(grep hardening "$tmp/lintian.log")"
fi
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/mawqitar/copyright)
for licence in Expat CC-BY-SA-4.0 CC-BY-4.0 ODbL-1.0 public-domain; do
  grep -q "^License: .*$licence" <<<"$copyright" || fail "the copyright file names no $licence part"
done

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

# The installed program started in an empty folder works in the per-user
# folder, made on the first start; a fresh settings file offers this year.
mkdir "$tmp/empty"
tm() { tmux -f /dev/null -S "$tmp/tmux.sock" "$@"; }
trap 'tm kill-server >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
tm new-session -d -s pkg -x 80 -y 25 \
  "cd '$tmp/empty' && XDG_DATA_HOME='$tmp/xdg' TERM=tmux-256color '$tmp/root/usr/bin/mawqitar'; sleep 600"
wait_for() {
  local waited=0
  until tm capture-pane -p -t pkg | grep -qF -- "$1"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] || fail "the screen never showed $1: $(tm capture-pane -p -t pkg)"
  done
}
wait_for "New DEFAULT3.MWQ has been created"
wait_for "M A I N   M E N U"
tm send-keys -t pkg 2
wait_for "Press ENTER to accept"
tm send-keys -t pkg Enter
wait_for "Current Year = $(date +%Y)"
[ -s "$tmp/xdg/mawqitar/DEFAULT3.MWQ" ] && [ -s "$tmp/xdg/mawqitar/DATA.MWQ" ] ||
  fail "the per-user folder holds: $(ls -A "$tmp/xdg/mawqitar" 2>&1)"
[ -z "$(ls -A "$tmp/empty")" ] || fail "the program wrote in the folder it was started in: $(ls -A "$tmp/empty")"
# A folder given must be there: it is never made.
code=0
"$tmp/root/usr/bin/mawqitar" --folder "$tmp/nowhere" 2>"$tmp/err" || code=$?
[ "$code" = 2 ] && grep -qF "is not a folder" "$tmp/err" || fail "--folder nowhere gave $code: $(cat "$tmp/err")"
[ ! -e "$tmp/nowhere" ] || fail "--folder made the folder"
# The server's unit: systemd's own check, on a copy whose paths are the
# unpacked package's (the unit's own, /usr/bin, are not on this machine).
unit=$tmp/root/usr/lib/systemd/system/mawqitar@.service
mkdir "$tmp/units"
sed "s|/usr/|$tmp/root/usr/|g" "$unit" >"$tmp/units/mawqitar@8080.service"
if command -v systemd-analyze >/dev/null; then
  verified=$(systemd-analyze verify --man=no "$tmp/units/mawqitar@8080.service" 2>&1) && [ -z "$verified" ] ||
    fail "systemd-analyze verify: $verified"
fi
for setting in DynamicUser=yes ProtectSystem=strict ProtectHome=yes NoNewPrivileges=yes PrivateTmp=yes \
  'RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX'; do
  grep -qxF "$setting" "$unit" || fail "the unit lacks $setting"
done
# Its command serves from the installed data and writes nothing there.
command=$(sed -n 's|^ExecStart=||p' "$tmp/units/mawqitar@8080.service")
command=${command//%i/0}
before=$(ls -lR "$tmp/root")
: >"$tmp/serve.err"  # there before the server's shell opens it
$command 2>"$tmp/serve.err" &
served=$!
trap 'kill -KILL $served 2>/dev/null || true; tm kill-server >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
port="" waited=0
until [ -n "$port" ]; do
  sleep 0.05
  port=$(sed -n 's|^mawqitar: serving on http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$tmp/serve.err")
  waited=$((waited + 1))
  [ "$waited" -lt 200 ] || fail "the unit's command never served: $(cat "$tmp/serve.err")"
done
code=$(curl -s -o "$tmp/day.json" -w '%{http_code}' "http://127.0.0.1:$port/v1/day?town=Mecca&date=2027-01-10")
[ "$code" = 200 ] && grep -qF '"fajr": "05:42"' "$tmp/day.json" ||
  fail "the unit's command answered $code: $(head -c 300 "$tmp/day.json")"
kill -TERM "$served"
wait "$served" || fail "the unit's command exited $? on SIGTERM"
[ "$before" = "$(ls -lR "$tmp/root")" ] || fail "the server wrote in the installed files"
echo "package: ok"
