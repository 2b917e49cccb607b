#!/usr/bin/env bash
# Menu choices 5 and 6 in the real program: a town added in the atlas menu is
# picked at the place prompt of menu 2 and its month saved; defaults changed
# in menu 6 are saved and the next timetable follows them.
source "$(dirname "$0")/e2e_lib.sh" "$@"

# Types each answer and ENTER, waiting a little so the screen keeps up.
answer() {
  local a
  for a in "$@"; do
    [ -n "$a" ] && type_text "$a"
    keys Enter
    sleep 0.2
  done
}

e2e_start
wait_for "M A I N   M E N U"

# Menu 5: add Paris.
type_text "5"
wait_for "A T L A S   D A T A B A S E"
type_text "1"
wait_for "Name of town to be added:"
expect_row 6 "Name of town to be added:"
answer paris france
wait_for "[N]orth or [S]outh"
type_text "N"; answer 48 52
type_text "E"; answer 2 20
type_text "E"; answer 15 ""
answer 35
wait_for "IS THIS TOWN INFLUENCED BY SUMMER TIME (Y/N) ?"
type_text "Y"
wait_for "Press SPACE BAR to return to Atlas Menu..."
screen_text | grep -qxF "Town will be added to database" || fail "no confirmation of the new town"
type_text " "
wait_for "A T L A S   D A T A B A S E"
atlas="$E2E_WORK/DATA.MWQ"
[ "$(stat -c %s "$atlas")" = 168 ] || fail "DATA.MWQ should hold a header and two towns"
[ "$(od -An -tu1 -N2 "$atlas" | tr -s ' ')" = " 2 0" ] || fail "the count is not 2"
[ "$(dd if="$atlas" bs=1 skip=114 count=6 2>/dev/null)" = $'\x05PARIS' ] || fail "PARIS is not the second town"
[ "$(dd if="$atlas" bs=1 skip=130 count=7 2>/dev/null)" = $'\x06FRANCE' ] || fail "FRANCE is not its country"

# The browser lists both towns in name order.
type_text "4"
wait_for "PAGE UP/DOWN to browse, SPACE BAR to return to Atlas Menu..."
expect_row 5 "1:   GREENWICH        ENGLAND         51:32N   0:00     0:00      110      1"
expect_row 7 "2:   PARIS            FRANCE          48:52N   2:20E    15:00E    35       1"
expect_colours 2 10 97/45
type_text " "
wait_for "A T L A S   D A T A B A S E"
type_text "x"
wait_for "M A I N   M E N U"

# Menu 2: pick Paris at the place prompt and save its January 1994.
type_text "2"
wait_for "Press ENTER to accept or type in new place"
answer paris
wait_for "ENTER THE YEAR IN FULL (1900-2300):"
answer 1994
wait_for "ENTER THE MONTH (1-12):"
answer 1
wait_for "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ?"
type_text "D"
wait_for "Do you want a custom line of text which will appear at top of table? (Y/N)"
type_text "N"
wait_for "Press SPACE BAR to return to main menu..."
type_text " "
wait_for "M A I N   M E N U"
paris_month="$E2E_WORK/paris.JAN"  # named from the place as typed
[ -f "$paris_month" ] || fail "no paris.JAN in the working folder: $(ls "$E2E_WORK")"
grep -qaF "paris  48:52N  2:20E" "$paris_month" || fail "paris.JAN does not carry the town's position"
grep -qaF "Time zone: +1.0 hrs  Height ASL: 35m" "$paris_month" || fail "paris.JAN does not carry the town's zone and height"
day1=$'      1    Sat   6:49   8:43   12:54   14:46   15:19   17:05   18:59\r'
grep -qxF -- "$day1" "$paris_month" || fail "day 1 in Paris: $(grep -a ' 1    Sat' "$paris_month" | cat -v)"

# Menu 6: Asr 2 only, Fajr and Isha by both rules, then save.
type_text "6"
wait_for "CURRENT DEFAULT SETTINGS"
type_text " "
wait_for "The current default city is GREENWICH"
answer ""
wait_for "The current default year is"
answer 1995
wait_for "Which Asr time do you want displayed ?"
type_text "2"
wait_for "Which Fajr & Isha times do you want displayed ?"
type_text "3"
wait_for "morning twilight angle (for Fajr)"
answer "" ""
wait_for "to set new START of Summer Time:"
answer "" "" ""
wait_for "to set new END of Summer Time:"
answer "" "" ""
wait_for "Colour or Black & White Monitor   C/B ?"
type_text "C"
wait_for "Current Custom Line which appears at top of tables sent to Printer/Disc:"
answer "Masjid e2e"
wait_for "SAVE THESE DEFAULTS TO DISK (Y/N) ?"
type_text "Y"
wait_for "M A I N   M E N U"
settings="$E2E_WORK/DEFAULT3.MWQ"
[ "$(od -An -tu1 -j16 -N3 "$settings" | tr -s ' ')" = " 203 7 2" ] || fail "the year 1995 and Asr 2 are not saved"
[ "$(od -An -tu1 -j44 -N2 "$settings" | tr -s ' ')" = " 3 3" ] || fail "the Fajr and Isha choices are not both 3"
[ "$(dd if="$settings" bs=1 skip=47 count=11 2>/dev/null)" = $'\x0aMasjid e2e' ] || fail "the custom line is not saved"

# The next timetable follows the new defaults: Greenwich, 1995 offered.
type_text "2"
wait_for "Press ENTER to accept or type in new place"
answer ""
wait_for "ENTER THE YEAR IN FULL (1900-2300):"
answer ""
wait_for "ENTER THE MONTH (1-12):"
answer 1
wait_for "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ?"
type_text "D"
wait_for "Do you want a custom line of text which will appear at top of table? (Y/N)"
type_text "N"
wait_for "Press SPACE BAR to return to main menu..."
greenwich_month="$E2E_WORK/GREENW.JAN"
[ -f "$greenwich_month" ] || fail "no GREENW.JAN in the working folder"
grep -qaF "GREENWICH  51:32N  0:00             JANUARY 1995" "$greenwich_month" ||
  fail "the timetable is not for the new default year"
heading=$'     Date  Day  Fajr/7  Fajr  Sunrise Zawal  Asr[2]  Maghrib   Isha  Isha/7\r'
grep -qxF -- "$heading" "$greenwich_month" ||
  fail "the columns do not follow the new choices: $(grep -a 'Date  Day' "$greenwich_month" | cat -v)"
type_text " "
wait_for "M A I N   M E N U"
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"
ls "$E2E_WORK" | grep -q 'mwqtmp' && fail "a temporary file was left behind"
echo "atlas and defaults end to end: ok"
