#!/usr/bin/env bash
# Menu choice 4 in the real program: GREENWICH accepted, 15 September 2026,
# text output; the report as the user sees it, with its two colour switches.
source "$(dirname "$0")/e2e_lib.sh" "$@"

cp "$E2E_SOURCE/data/magmodel.dat" "$E2E_WORK/"
e2e_start
wait_for "M A I N   M E N U"
type_text "4"
wait_for "Press ENTER to accept or type in new place"
keys Enter
wait_for "ENTER THE YEAR IN FULL (1900-2300):"
type_text "2026"
keys Enter
wait_for "ENTER THE MONTH (1-12):"
type_text "9"
keys Enter
wait_for "ENTER THE DATE (1-30):"
type_text "15"
keys Enter
wait_for "Do you want output in TEXT or GRAPHICS (map) mode   T/G ?"
expect_row 6 "Do you want output in TEXT or GRAPHICS (map) mode   T/G ?"
type_text "T"
wait_for "Press SPACE BAR to return to main menu..."

rule="==============================================================="
expect_row 6 "$rule"
expect_row 7 "GREENWICH    51:32N     0:00       15 September 2026"
expect_row 8 ""
expect_row 9 "$rule"
expect_row 11 "Qibla Direction (clockwise from TRUE North):  119:09"
expect_row 13 "Magnetic Declination on above date: +1.24 degrees  [ + 1:14 ]"
expect_row 14 "i.e. Magnetic North is 1.24 degrees EAST of True North"
expect_row 15 "Magnetic declination varies with date and location"
expect_row 16 ""
expect_row 17 "Distance to Makkah   2973 statute miles (4784 km)"
expect_row 18 "                     2583 nautical miles"
expect_row 19 "$rule"
expect_row 23 "Press SPACE BAR to return to main menu..."
expect_colours 14 1 "91/44"  # light red on blue
expect_colours 15 1 "91/44"
expect_colours 17 1 "97/44"  # white on blue
expect_colours 18 22 "97/44"

type_text " "
wait_for "M A I N   M E N U"

# The same with the model file gone: only the declination line changes.
rm "$E2E_WORK/magmodel.dat"
type_text "4"
wait_for "Press ENTER to accept or type in new place"
keys Enter
wait_for "ENTER THE YEAR IN FULL (1900-2300):"
keys Enter
wait_for "ENTER THE MONTH (1-12):"
keys Enter
wait_for "ENTER THE DATE (1-30):"
keys Enter
wait_for "Do you want output in TEXT or GRAPHICS (map) mode   T/G ?"
type_text "T"
wait_for "Press SPACE BAR to return to main menu..."
expect_row 11 "Qibla Direction (clockwise from TRUE North):  119:09"
expect_row 13 "Magnetic Declination on above date: MAGMODEL.DAT file not found"
expect_row 14 "Distance to Makkah   2973 statute miles (4784 km)"
expect_row 15 "                     2583 nautical miles"
type_text " "
wait_for "M A I N   M E N U"
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"
echo "qibla text report end to end: ok"
