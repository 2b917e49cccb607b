#!/usr/bin/env bash
# A town the atlas lacks, found in the world gazetteer and kept as offered, is
# shown on its zone's clock in the day report (menu 1) and the month table
# (menu 2): the same times as the command line gives, summer hour and all,
# south of the equator and across a North American clock change.
source "$(dirname "$0")/e2e_lib.sh" "$@"

ln -s "$E2E_SOURCE/data/gazetteer.mwg" "$E2E_WORK/gazetteer.mwg"
e2e_start
wait_for "M A I N   M E N U"

# The town typed at the place question, ENTER at each question it offers.
choose_town() {
  local choice=$1 town=$2
  type_text "$choice"
  wait_for "Press ENTER to accept or type in new place"
  type_text "$town"
  keys Enter
  wait_for "ENTER keeps:"
  # A meridian of 180 degrees asks no minutes.
  local questions=11
  screen_text | grep -qF "meridian 180:00" && questions=10
  for _ in $(seq "$questions"); do
    sleep 0.3
    keys Enter
  done
}

# The times of a day report's lines ("   Maghrib/Sunset.........20:42").
times_of() { sed 's/ *$//' | grep -E '^   [A-Z].*\.\.\.+ ?[0-9?]+:[0-9?]+$' || true; }

# Menu 1 up to the report on the screen.
show_day_report() {
  local town=$1 year=$2 month=$3 date=$4
  choose_town 1 "$town"
  wait_for "ENTER THE YEAR IN FULL (1900-2300):"
  type_text "$year"; keys Enter
  wait_for "ENTER THE MONTH (1-12):"
  type_text "$month"; keys Enter
  wait_for "ENTER THE DATE (1-31):"
  type_text "$date"; keys Enter
  wait_for "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ?"
  keys Enter
  wait_for "Press SPACE BAR to return to main menu..."
}

back_to_menu() {
  type_text " "
  wait_for "M A I N   M E N U"
}

# The day report's times against the command line's copy of the same day.
day_report() {
  local town=$1 year=$2 month=$3 date=$4
  show_day_report "$@"
  local shown expected
  shown=$(screen_text | times_of)
  expected=$("$E2E_BINARY" day "$town" --date "$(printf '%04d-%02d-%02d' "$year" "$month" "$date")" \
    --folder "$E2E_WORK" -q | times_of)
  [ -n "$shown" ] || fail "$town $year-$month-$date: no times on the screen"
  [ "$shown" = "$expected" ] || fail "$town $year-$month-$date: the screen's times
$shown
are not the command line's
$expected"
  back_to_menu
}

# The month table's row of one day, against the command line's month copy.
month_row() {
  local town=$1 year=$2 month=$3 date=$4
  choose_town 2 "$town"
  wait_for "ENTER THE YEAR IN FULL (1900-2300):"
  type_text "$year"; keys Enter
  wait_for "ENTER THE MONTH (1-12):"
  type_text "$month"; keys Enter
  wait_for "Printout (P),   Save to Disc (D)   or   Screen Only (ENTER) ?"
  keys Enter
  local pattern expected
  pattern="^ *$date\\*? +[A-Z][a-z][a-z] "
  expected=$("$E2E_BINARY" month "$town" --month "$(printf '%04d-%02d' "$year" "$month")" \
    --folder "$E2E_WORK" -q | grep -E "$pattern" | sed 's/^ *//')
  [ -n "$expected" ] || fail "$town: the command line has no row $date"
  until screen_text | grep -qE "$pattern"; do
    wait_for "Press any key to continue..."
    keys Enter
    sleep 0.3
  done
  local shown
  shown=$(screen_text | grep -E "$pattern" | sed 's/^ *//')
  [ "$shown" = "$expected" ] || fail "$town $year-$month row $date: [$shown], the command line [$expected]"
  screen_text | grep -qF "Time zone: $5" || fail "$town: the month table does not name its zone $5"
  until screen_text | grep -qF "Press SPACE BAR to return to main menu..."; do
    screen_text | grep -qF "Press any key to continue..." && keys Enter
    sleep 0.3
  done
  back_to_menu
}

day_report auckland 2027 1 15   # summer in the south: Maghrib near 20:42
day_report auckland 2027 7 15   # winter
day_report toronto 2027 3 20    # the clocks went forward on 14 March
month_row auckland 2027 1 15 Pacific/Auckland
month_row toronto 2027 3 20 America/Toronto

# The summer hour itself: Auckland's 15 January report says it is added.
show_day_report auckland 2027 1 15
screen_text | grep -qF "One Hour Added for Summer Time" || fail "Auckland's January report has no summer hour"
screen_text | grep -qF "Start of prayer times at auckland (Pacific/Auckland) on Fri 15 January 2027 :-" ||
  fail "the report does not name the zone"
screen_text | grep -qE 'Maghrib/Sunset\.+20:4[0-9]$' || fail "Auckland's Maghrib is not near 20:42"
back_to_menu
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"
echo "zone towns end to end: ok"
