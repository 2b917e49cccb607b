#!/usr/bin/env bash
# Menu choice 2 in the real program: GREENWICH accepted, January 1994, saved
# to disk; the saved timetable holds the worked example's times on day 1.
source "$(dirname "$0")/e2e_lib.sh" "$@"

e2e_start
wait_for "M A I N   M E N U"
type_text "2"
wait_for "Press ENTER to accept or type in new place"
[[ "$(screen_row 6)" == "NAME OF PLACE ?   "* ]] || fail "row 6 does not ask the place"
keys Enter
wait_for "ENTER THE YEAR IN FULL (1900-2300):"
type_text "1994"
keys Enter
wait_for "ENTER THE MONTH (1-12):"
type_text "1"
keys Enter
wait_for "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ?"
type_text "D"
wait_for "Data will be saved as a file called GREENW.JAN"
wait_for "Do you want a custom line of text which will appear at top of table? (Y/N)"
type_text "N"
wait_for "Press SPACE BAR to return to main menu..."
screen_text | grep -qF "31    Mon" || fail "the last day is not on the screen"
type_text " "
wait_for "M A I N   M E N U"
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"

saved="$E2E_WORK/GREENW.JAN"
[ -f "$saved" ] || fail "no GREENW.JAN in the working folder"
day1=$'      1    Sat   6:02   8:03   12:03   13:44   14:14   16:04   18:04\r'
grep -qxF -- "$day1" "$saved" || fail "day 1 is not the worked example: $(grep -a ' 1    Sat' "$saved" | cat -v)"
[ "$(grep -c $'\r$' "$saved")" = "$(wc -l < "$saved")" ] || fail "not every line ends with CR LF"
grep -qF "NOTES:" "$saved" || fail "the notes block is missing"
ls "$E2E_WORK" | grep -q '\.tmp' && fail "a temporary file was left behind"
echo "month to disk end to end: ok"
