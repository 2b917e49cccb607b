#!/usr/bin/env bash
# The display page in Arabic (right to left), Turkish (by the browser's
# Accept-Language) and Malay in headless Debian chromium. Its screenshots are
# left in $MAWQITAR_SHOTS when that is set.
source "$(dirname "$0")/serve_lib.sh" "$@"
serve_start
display_check display_languages.py "the display page's languages" display_ar.png display_tr.png display_ms.png
