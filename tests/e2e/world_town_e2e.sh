#!/usr/bin/env bash
# Menu choice 1 with a town the atlas lacks but the world gazetteer holds:
# ENTER keeps every value it offers, and the day report shows its position
# and its zone's meridian.
source "$(dirname "$0")/e2e_lib.sh" "$@"

ln -s "$E2E_SOURCE/data/gazetteer.mwg" "$E2E_WORK/gazetteer.mwg"
e2e_start
wait_for "M A I N   M E N U"
type_text "1"
wait_for "Press ENTER to accept or type in new place"
type_text "delhi"
keys Enter
wait_for "This town does not exist in atlas database"
expect_row 9 "Found in the world gazetteer: Delhi, India (Asia/Kolkata)"
wait_for "[N]orth or [S]outh :"
# Hemisphere, degrees and minutes of each angle, the height and summer time.
for question in "[N]orth or [S]outh :" "Degrees (0-90):" "Minutes (0-59):" \
  "[E]ast or [W]est:" "Degrees (0-180):" "Minutes (0-59):" \
  "SUGGEST: 82:30 E" "Degrees (0-180):" "Minutes (0-59):" \
  "HEIGHT ABOVE SEA LEVEL IN METRES  (0-9999) ?" "IS THIS TOWN INFLUENCED BY SUMMER TIME (Y/N) ?"; do
  wait_for "$question"
  keys Enter
  sleep 0.2
done
wait_for "ENTER THE YEAR IN FULL (1900-2300):"
expect_row 12 "LATITUDE OF TOWN ?  28:39 N"
expect_row 14 "LONGITUDE OF TOWN ? 77:14 E"
expect_row 16 "REFERENCE LONGITUDE OF TOWN (Time Zone x 15)? 82:30 E"
type_text "2026"; keys Enter
wait_for "ENTER THE MONTH (1-12):"
type_text "3"; keys Enter
wait_for "ENTER THE DATE (1-31):"
type_text "21"; keys Enter
wait_for "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ?"
keys Enter
wait_for "Press SPACE BAR to return to main menu..."
expect_row 3 "Start of prayer times at delhi (Asia/Kolkata) on Sat 21 March 2026 :-"
expect_row 14 "Latitude 28:39N     Longitude 77:14E     Height ASL: 0m"
expect_row 15 "Reference longitude 82:30E     Twilight angle am/pm: 18.00/ 18.00 deg"
screen_text | grep -q "One Hour Added" && fail "a town without summer time got the summer hour"
type_text " "
wait_for "M A I N   M E N U"
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"
cmp -s <(head -c 112 "$E2E_WORK/DATA.MWQ") "$E2E_WORK/DATA.MWQ" || fail "the town found was added to the atlas"
echo "world town end to end: ok"
