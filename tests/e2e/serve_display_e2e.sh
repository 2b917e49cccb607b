#!/usr/bin/env bash
# The mosque display page in headless Debian chromium: the API's times, the
# countdown, the rollover at a prayer and at midnight (the page's clock set
# with now=), iqamah times, Friday's Jumu'ah, nothing loaded from elsewhere,
# and the day going on after the server is stopped. Its screenshots, portrait
# and landscape, are left in $MAWQITAR_SHOTS when that is set.
source "$(dirname "$0")/serve_lib.sh" "$@"
serve_start
display_check display_browser.py "the display page" display_landscape.png display_portrait.png
serve_wait 10 || serve_fail "exit status $?"
