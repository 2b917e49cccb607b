#!/usr/bin/env bash
# A plugin the program cannot trust is refused by name and the run goes on as
# without it: a cut-short library (it would fault when mapped), a FIFO (it
# would hang the loader), one another user owns or could have written, one of
# another version, and one beside a binary that is not in a bin/ folder.
source "$(dirname "$0")/e2e_lib.sh" "$@"

build=$(cd "$(dirname "$E2E_BINARY")" && pwd)
prog="$E2E_DIR/prog"
plugin="$prog/lib/mawqitar/calendar.so"
mkdir -p "$prog/lib/mawqitar"
cp "$E2E_BINARY" "$prog/mawqitar"

# A calendar file through the copied binary: status 1, the message, nothing written.
expect_refused() {
  local what=$1 message=$2 code
  rm -f "$E2E_DIR/out.ics"
  set +e
  (cd "$E2E_WORK" && timeout 20 "$3" month --lat 51.5 --lon 0 --tz Europe/London --month 2026-07 --format ics \
    --output "$E2E_DIR/out.ics" --folder "$E2E_SOURCE/data") >/dev/null 2>"$E2E_DIR/err"
  code=$?
  set -e
  [ "$code" = 1 ] || fail "$what: the run ended with $code: $(cat "$E2E_DIR/err")"
  grep -qF "mawqitar: the calendar file cannot be made: $message" "$E2E_DIR/err" ||
    fail "$what: not the message '$message': $(cat "$E2E_DIR/err")"
  [ ! -e "$E2E_DIR/out.ics" ] || fail "$what: a calendar file was written"
  [ ! -e "$E2E_DIR/called" ] || fail "$what: the plugin was called"
}
fresh_plugin() { rm -f "$plugin"; cp "$build/lib/mawqitar/calendar.so" "$plugin"; }

fresh_plugin
# Into a file, not a pipe: grep -q leaving early would end the writer with SIGPIPE.
calendar_made() {
  (cd "$E2E_WORK" && "$1" month --lat 51.5 --lon 0 --tz Europe/London --month 2026-07 --format ics \
    --folder "$E2E_SOURCE/data") >"$E2E_DIR/made.ics" 2>"$E2E_DIR/err" && grep -q '^BEGIN:VCALENDAR' "$E2E_DIR/made.ics"
}
calendar_made "$prog/mawqitar" || fail "the copied plugin did not work: $(cat "$E2E_DIR/err")"

rm "$plugin"
head -c 5000 "$build/lib/mawqitar/calendar.so" >"$plugin"
expect_refused "a cut-short plugin" "$plugin is cut short: 5000 bytes where its segments need" "$prog/mawqitar"

rm "$plugin"
mkfifo "$plugin"
expect_refused "a FIFO" "$plugin is not a regular file" "$prog/mawqitar"

fresh_plugin
chmod o+w "$plugin"
expect_refused "a plugin anyone can write" "$plugin is writable by others than its owner" "$prog/mawqitar"
chmod o-w "$plugin"
chmod g+w "$prog/lib"
expect_refused "a folder its group can write" "$prog/lib is writable by others than its owner" "$prog/mawqitar"
chmod g-w "$prog/lib"

if [ "$(id -u)" = 0 ]; then
  chown nobody "$plugin"
  expect_refused "another user's plugin" "$plugin belongs to user $(id -u nobody), neither root nor" "$prog/mawqitar"
  chown root "$plugin"
else
  echo "another user's plugin: skipped, the test is not run as root"
fi

# Another version's plugin is never called, though its entry point is there.
rm "$plugin"
cat >"$E2E_DIR/other.cpp" <<CPP
#include <fstream>
extern "C" __attribute__((visibility("default"))) const char mwq_plugin_version[] = "0.1";
extern "C" __attribute__((visibility("default"))) int mwq_calendar_file_text(const void*, const void*,
                                                                             const void*, void*) {
  std::ofstream("$E2E_DIR/called") << "called\n";
  return 0;
}
CPP
c++ -shared -fPIC -o "$plugin" "$E2E_DIR/other.cpp"
expect_refused "another version's plugin" "$plugin is version 0.1, not this program's" "$prog/mawqitar"

# Outside a bin/ folder nothing is looked for above the binary's own folder.
mkdir -p "$E2E_DIR/planted/x" "$E2E_DIR/planted/lib/mawqitar"
cp "$E2E_BINARY" "$E2E_DIR/planted/x/mawqitar"
cp "$build/lib/mawqitar/calendar.so" "$E2E_DIR/planted/lib/mawqitar/"
expect_refused "a plugin above a folder not named bin" \
  "calendar.so is not installed (looked for in $E2E_DIR/planted/x/lib/mawqitar)" "$E2E_DIR/planted/x/mawqitar"
# In a bin/ folder the lib/ beside it is the installed place.
mkdir -p "$E2E_DIR/planted/bin"
cp "$E2E_BINARY" "$E2E_DIR/planted/bin/mawqitar"
calendar_made "$E2E_DIR/planted/bin/mawqitar" || fail "the plugin beside bin/ was not loaded: $(cat "$E2E_DIR/err")"
echo "plugin refusals: ok"
