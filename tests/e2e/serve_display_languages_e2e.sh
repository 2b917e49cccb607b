#!/usr/bin/env bash
# The display page in Arabic (right to left), Turkish (by the browser's
# Accept-Language) and Malay in headless Debian chromium. Its screenshots are
# left in $MAWQITAR_SHOTS when that is set.
source "$(dirname "$0")/serve_lib.sh" "$@"
shots=${MAWQITAR_SHOTS:-$E2E_DIR}
mkdir -p "$shots"
serve_start
/usr/bin/python3 "$(dirname "$0")/display_languages.py" "$SERVE_URL" "$SERVE_PID" "$shots" ||
  serve_fail "the display page's languages"
for f in display_ar.png display_tr.png display_ms.png; do
  [ "$(head -c 4 "$shots/$f" | tail -c 3)" = PNG ] || fail "no screenshot $f"
done
