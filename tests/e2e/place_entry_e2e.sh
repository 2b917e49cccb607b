#!/usr/bin/env bash
# Menu choice 1 in the real program with a town that is not in the atlas:
# its data typed by hand, then the date, then the day report.
source "$(dirname "$0")/e2e_lib.sh" "$@"

e2e_start
wait_for "M A I N   M E N U"
type_text "1"
wait_for "Press ENTER to accept or type in new place"
type_text "leeds"
keys Enter
wait_for "This town does not exist in atlas database"
wait_for "Enter remaining data manually."
wait_for "[N]orth or [S]outh :"
keys Enter  # no default: nothing happens
type_text "n"
wait_for "Degrees (0-90):"
type_text "53"; keys Enter
wait_for "Minutes (0-59):"
type_text "48"; keys Enter
wait_for "LATITUDE OF TOWN ?  53:48 N"
wait_for "[E]ast or [W]est:"
type_text "w"
wait_for "Degrees (0-180):"
type_text "1"; keys Enter
wait_for "Minutes (0-59):"
type_text "33"; keys Enter
wait_for "LONGITUDE OF TOWN ? 1:33 W"
wait_for "REFERENCE LONGITUDE OF TOWN (Time Zone x 15)? SUGGEST:  0 W"
type_text "w"
type_text "0"; keys Enter
wait_for "Minutes (0-59):"
keys Enter  # 0 is offered here
wait_for "HEIGHT ABOVE SEA LEVEL IN METRES  (0-9999) ?"
type_text "60"; keys Enter
wait_for "IS THIS TOWN INFLUENCED BY SUMMER TIME (Y/N) ?"
type_text "n"
wait_for "ENTER THE YEAR IN FULL (1900-2300):"
type_text "2001"; keys Enter
wait_for "ENTER THE MONTH (1-12):"
type_text "3"; keys Enter
wait_for "ENTER THE DATE (1-31):"
type_text "25"; keys Enter
wait_for "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ?"
keys Enter
wait_for "Press SPACE BAR to return to main menu..."
expect_row 3 "Start of prayer times at leeds on Sun 25 March 2001 :-"
expect_row 14 "Latitude 53:48N     Longitude 1:33W     Height ASL: 60m"
expect_row 15 "Reference longitude 0:00     Twilight angle am/pm: 18.00/ 18.00 deg"
screen_text | grep -q "One Hour Added" && fail "a town without summer time got the summer hour"
type_text " "
wait_for "M A I N   M E N U"
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"
cmp -s <(head -c 112 "$E2E_WORK/DATA.MWQ") "$E2E_WORK/DATA.MWQ" || fail "the typed town was added to the atlas"
echo "place entry end to end: ok"
