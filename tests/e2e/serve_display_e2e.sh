#!/usr/bin/env bash
# The mosque display page in headless Debian chromium: the API's times, the
# countdown, the rollover at a prayer and at midnight (the page's clock set
# with now=), iqamah times, Friday's Jumu'ah, nothing loaded from elsewhere,
# and the day going on after the server is stopped. Its screenshots, portrait
# and landscape, are left in $MAWQITAR_SHOTS when that is set.
source "$(dirname "$0")/serve_lib.sh" "$@"
shots=${MAWQITAR_SHOTS:-$E2E_DIR}
mkdir -p "$shots"
serve_start
/usr/bin/python3 "$(dirname "$0")/display_browser.py" "$SERVE_URL" "$SERVE_PID" "$shots" ||
  serve_fail "the display page"
for f in display_landscape.png display_portrait.png; do
  [ "$(head -c 4 "$shots/$f" | tail -c 3)" = PNG ] || fail "no screenshot $f"
done
serve_wait 10 || serve_fail "exit status $?"
