#!/usr/bin/env bash
# The full-screen program started with a method: the day report gives the
# method's twilight and its saved copy names the method in the footer.
source "$(dirname "$0")/e2e_lib.sh" "$@"

tm new-session -d -s "$E2E_TARGET" -x 80 -y 25 \
  "cd '$E2E_WORK' && TERM=tmux-256color '$E2E_BINARY' --method umm-al-qura --asr hanafi; echo \$? > '$E2E_DIR/exit_code'; sleep 600"
wait_for "M A I N   M E N U" 30
day_report_of_june_20_2016 D
expect_row 3 "Start of prayer times at GREENWICH on Mon 20 June 2016 :-"
wait_for "Fajr/Isha: 18.50 deg/ 90 min (120 in Ramadan)"
grep -q "^Data from  Mawqitar, method umm-al-qura, hanafi Asr Version" "$E2E_WORK/GREENW20.JUN" ||
  fail "the saved copy does not name the method: $(cat "$E2E_WORK/GREENW20.JUN")"
type_text " "
wait_for "M A I N   M E N U"
type_text "x"
code=$(wait_exit 20)
[ "$code" = "0" ] || fail "exit code $code"
echo "method session end to end: ok"
